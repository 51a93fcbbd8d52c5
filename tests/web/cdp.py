"""Debian's chromium, headless, driven over its DevTools port: a small WebSocket client (the
standard library has none) and the few DevTools calls the web checks use."""
import base64
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time


class WebSocket:
    def __init__(self, host, port, path):
        self.sock = socket.create_connection((host, port), timeout=120)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("DevTools closed the connection during the handshake")
            reply += chunk
        if b" 101 " not in reply.split(b"\r\n", 1)[0]:
            raise ConnectionError("DevTools refused the WebSocket: " + reply.split(b"\r\n", 1)[0].decode())
        self.buffer = reply.split(b"\r\n\r\n", 1)[1]

    def send(self, text):
        data = text.encode()
        head = bytes([0x81])
        n = len(data)
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise ConnectionError("DevTools closed the WebSocket")
            if opcode in (0x9, 0xA):  # ping, pong: nothing to answer for DevTools
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()


class StaticServer:
    """A plain static file server on 127.0.0.1: no special headers, as any host would serve."""

    def __init__(self, folder):
        server = self
        self.folder = folder  # what it serves: another folder may take its place (a new build)
        self.bytes_sent = 0  # every byte of every reply, headers too: what the host has sent

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.folder, **kwargs)

            def log_message(self, *args):
                pass

            def setup(self):
                super().setup()
                write = self.wfile.write

                def counted(data):
                    server.bytes_sent += len(data)
                    return write(data)

                self.wfile.write = counted

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class PageCalls:
    """Calls on one page: `page()` sends a DevTools call to it."""

    def evaluate(self, expression, wait=True):
        result = self.page("Runtime.evaluate", expression=expression, awaitPromise=wait, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page: {expression}: {result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.05)
        raise RuntimeError(f"page: still not true after {seconds} s: {expression}")


class Tab(PageCalls):
    """Another tab of the same browser (and so of the same storage)."""

    def __init__(self, browser, url):
        self.browser = browser
        self.target = browser.call("Target.createTarget", url=url)["targetId"]
        self.session = browser.call("Target.attachToTarget", targetId=self.target, flatten=True)["sessionId"]
        self.page("Runtime.enable")

    def page(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def activate(self):
        self.browser.call("Target.activateTarget", targetId=self.target)

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)


class Browser(PageCalls):
    def __init__(self):
        exe = shutil.which("chromium")
        if not exe:
            raise SystemExit("web checks: Debian's chromium is not installed (apt-get install chromium)")
        self.profile = tempfile.mkdtemp(prefix="flight-chromium-")
        flags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={self.profile}",
                 "--remote-debugging-port=0", "--remote-allow-origins=*", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([exe] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not (os.path.exists(port_file) and len(open(port_file).read().split("\n")) >= 2):
            if time.time() > deadline or self.process.poll() is not None:
                raise SystemExit("web checks: chromium did not open its DevTools port")
            time.sleep(0.1)
        port, path = open(port_file).read().split("\n")[:2]
        self.ws = WebSocket("127.0.0.1", int(port), path)
        self.next_id = 0
        self.events = []
        self.target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=self.target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable", session=True)

    def call(self, method, session=None, **params):
        """A DevTools call: to the browser, or to the page of `session` (True: the first tab's)."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session if session is True else session
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.receive())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def page(self, method, **params):
        return self.call(method, session=True, **params)

    def hide_page(self):
        """Another tab in front: the page is hidden, as an app sent to the background."""
        self.other = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.call("Target.activateTarget", targetId=self.other)

    def show_page(self):
        self.call("Target.closeTarget", targetId=self.other)
        self.activate()

    def activate(self):
        self.call("Target.activateTarget", targetId=self.target)

    def open_tab(self, url):
        return Tab(self, url)

    def console(self, kind=None):
        """The page's console lines so far; only those of one kind ("error", "info"...) if given."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled" and kind in (None, e["params"]["type"]):
                lines.append(" ".join(str(a.get("value", "")) for a in e["params"]["args"]))
        return lines

    def close(self):
        try:
            self.call("Browser.close")
        except (ConnectionError, OSError, RuntimeError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
