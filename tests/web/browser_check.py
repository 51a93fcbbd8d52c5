#!/usr/bin/env python3
"""The web build in Debian's headless chromium, served by a plain static server on 127.0.0.1: it
loads, and a first visit transfers at most 2.0 MB (DevTools' network events); a flight played by
touch events ends in the same state as the native headless runner with the same seed and input; a
hidden tab saves, and the save and the pictures' rasters are there after a reload; path options in
the address are refused; a damaged save gives way to its backup; the browser's back button opens
the pause menu; a reload mid-flight keeps the flight's coins; Quit says the game has stopped and
plays again; a second tab waits and takes the game over with the first tab's coins; with sound on
it plays on; keeping the storage is asked once and a refusal changes nothing; a new build at the
same address plays at the next start, with the old build's save, and the old build's cache goes;
the game-over panel's share button hands on a link that plays the flight back as the native runner
plays its code, leaving the save as it was; the page starts again offline; screenshots at phone and desktop sizes, drawn at a pixel ratio of 2
at most; late frames lower the ratio to 1, and a few missed ones to 1.5.

usage: browser_check.py WEB_DIR NATIVE_FLIGHT OUT_DIR [--figures FILE.json]
"""
import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from cdp import Browser, StaticServer

HERE = os.path.dirname(os.path.abspath(__file__))
TOUCH_SCRIPT = os.path.join(HERE, "touch-flight.txt")
SEED = 155  # its touch flight picks up coins by frame 183, before the check of a reload at PAID
FRAMES = 1100  # the touch flight comes to rest at 878, its game-over panel shows at 1058
LAUNCHED = 130  # the touch flight's fire is at frame 100
PAID = 250  # by then the touch flight has picked up coins, and nothing has saved them
GAME = f"seed={SEED}&ads=none&mute"
SHARE_BUTTON = (640, 478)  # on the game-over panel at 1280x720
WATCHED_FRAMES = 900  # the touch flight played back comes to rest within them
FIRST_VISIT_BYTES = 2_000_000
SCREENS = [("phone-landscape", 844, 390, 3, True), ("phone-upright", 390, 844, 3, True),
           ("tablet", 1024, 768, 2, True), ("desktop", 1920, 1080, 1, False)]

failures = []

# The number of files in the picture cache's IndexedDB database (IDBFS keeps them in FILE_DATA).
CACHED_RASTERS = """new Promise(done => {
    const open = indexedDB.open('/cache');
    open.onerror = () => done(0);
    open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return done(0), db.close();
        const count = db.transaction('FILE_DATA').objectStore('FILE_DATA').count();
        count.onsuccess = () => { done(count.result); db.close(); };
        count.onerror = () => { done(0); db.close(); };
    };
})"""


# A digest of the save file as it is in the page's data folder.
SAVE_DIGEST = """crypto.subtle.digest('SHA-256', Module.FS.readFile('/data/jop.jop'))
    .then(d => Array.from(new Uint8Array(d), b => b.toString(16).padStart(2, '0')).join(''))"""


def next_build(web, build, work):
    """A copy of the build under another name, as the next build served at the same address."""
    new = hashlib.sha256(build.encode()).hexdigest()[:16]
    folder = os.path.join(work, "next-build")
    shutil.copytree(web, folder)
    for name in ("index.html", "sw.js"):
        path = os.path.join(folder, name)
        text = open(path).read()
        if build not in text:
            raise RuntimeError(f"{name} does not name the build {build}")
        open(path, "w").write(text.replace(build, new))
    return folder, new


def first_visit_transfer(events):
    """The bytes the page's requests took off the network, by DevTools' network events."""
    return sum(e["params"]["encodedDataLength"] for e in events if e.get("method") == "Network.loadingFinished")


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)


def attempt(run, what):
    """A check whose steps wait on the page: a wait that runs out fails it."""
    try:
        ok = run()
    except RuntimeError as e:
        print("      " + str(e))
        ok = False
    check(ok, what)


def notice_says(words):
    return f"getComputedStyle(document.getElementById('notice')).display !== 'none' && " \
           f"document.getElementById('notice').textContent.includes({json.dumps(words)})"


def wait_for_new_page(browser, seconds=60):
    """After a reload the page marked window.oldPage began: until its game has started."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            if browser.evaluate("!window.oldPage && !!window.flight"):
                return
        except RuntimeError:
            pass  # between the two pages
        time.sleep(0.1)
    raise RuntimeError(f"page: no new page with a game after {seconds} s")


def touch_actions():
    """The input script's pointer lines by frame: (frame, kind, x, y)."""
    actions = []
    for line in open(TOUCH_SCRIPT):
        words = line.split()
        if words and not words[0].startswith("#"):
            actions.append((int(words[0]), words[1], float(words[2]), float(words[3])))
    return actions


def native_state(flight):
    with tempfile.TemporaryDirectory() as data:
        out = os.path.join(data, "state.json")
        subprocess.run([flight, "--headless", "--seed", str(SEED), "--frames", str(FRAMES), "--ads", "none",
                        "--data-dir", os.path.join(data, "d"), "--input", TOUCH_SCRIPT, "--state-out", out],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return json.load(open(out))


def native_watch(flight, code, work):
    """The hero's positions, frame by frame, as the native runner plays the flight's code."""
    path = os.path.join(work, "shared-flight.txt")
    open(path, "w").write(code + "\n")
    trace = os.path.join(work, "shared-flight.trace")
    subprocess.run([flight, "--headless", "--seed", "1", "--frames", str(WATCHED_FRAMES), "--ads", "none",
                    "--data-dir", os.path.join(work, "watcher"), "--watch", path, "--trace", trace,
                    "--trace-keys", "hero"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [json.loads(line)["hero"]["position"] for line in open(trace)]


def without_log(state):
    # The window's log has lines a headless run has not (the renderer's name).
    return {k: v for k, v in state.items() if k != "log"}


def open_game(browser, url, viewport=(1280, 720, 1, False)):
    width, height, scale, mobile = viewport
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                 mobile=mobile)
    browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    browser.page("Page.navigate", url=url)
    browser.wait_for("document.readyState === 'complete' && !!window.flight", 120)


def check_installable(browser, base):
    """The browser finds nothing against installing the page, and its manifest has an icon for
    launchers that cut icons to their own shape."""
    problems = browser.page("Page.getInstallabilityErrors")["installabilityErrors"]
    manifest = json.loads(browser.page("Page.getAppManifest")["data"] or "{}")
    maskable = [icon["src"] for icon in manifest.get("icons", []) if "maskable" in icon.get("purpose", "").split()]
    loaded = bool(maskable) and browser.evaluate(
        f"fetch({json.dumps(base + maskable[0])}).then(r => r.ok && r.headers.get('Content-Type') === 'image/png')")
    check(not problems and loaded, "the page is installable, with a maskable icon" +
          "".join("\n      " + p["errorId"] for p in problems))


def touch(browser, kind, x, y):
    kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
    points = [] if kind == "up" else [{"x": x, "y": y, "id": 0}]
    browser.page("Input.dispatchTouchEvent", type=kinds[kind], touchPoints=points)


def play_touch_flight(browser, until=FRAMES):
    """Plays the script's touches at their frames up to frame `until`, the frames given one by one."""
    frame = 0
    for at, kind, x, y in touch_actions():
        if at >= until:
            break
        if at > frame:
            frame = browser.evaluate(f"flight.advance({at - frame})")
        touch(browser, kind, x, y)
    return browser.evaluate(f"flight.advance({until - frame})")


def frame_times(browser, frames=300):
    """Milliseconds of each frame played in the page: the game's step and its drawing calls
    (WebGL draws later, in the browser's GPU process)."""
    return browser.evaluate(f"""(() => {{
        const times = [];
        for (let i = 0; i < {frames}; ++i) {{
            const start = performance.now();
            flight.advance(1);
            times.push(performance.now() - start);
        }}
        return times;
    }})()""")


def browser_paced(browser, seconds=5):
    """The game on the browser's own frames for a while: the game frames played, and the
    milliseconds between the display frames that played one."""
    browser.evaluate("flight.release()")
    result = browser.evaluate(f"""new Promise((done) => {{
        const first = flight.advance(0), gaps = [];
        let last = null, lastFrame = first;
        const end = performance.now() + {seconds * 1000};
        function tick(now) {{
            const frame = flight.advance(0);
            if (frame !== lastFrame) {{
                if (last !== null) gaps.push(now - last);
                last = now;
                lastFrame = frame;
            }}
            if (now < end) requestAnimationFrame(tick);
            else done({{frames: frame - first, gaps}});
        }}
        requestAnimationFrame(tick);
    }})""")
    browser.evaluate("flight.hold()")
    return result


def summary(times):
    times = sorted(times)
    return {"median": round(times[len(times) // 2], 2), "p95": round(times[int(len(times) * 0.95)], 2),
            "frames": len(times)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("native")
    parser.add_argument("out")
    parser.add_argument("--figures")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    figures = {"wasm_gz_bytes": os.path.getsize(os.path.join(args.web, "flight.wasm.gz")),
               "js_bytes": os.path.getsize(os.path.join(args.web, "flight.js"))}

    work = tempfile.mkdtemp(prefix="flight-web-check-")
    server = StaticServer(args.web)
    base = f"http://127.0.0.1:{server.port}/"
    browser = Browser()
    try:
        # 1. It loads from a plain static server and draws with WebGL; a first visit, the offline
        # cache's install with it, transfers at most 2.0 MB.
        browser.page("Network.enable")
        first_event = len(browser.events)
        open_game(browser, base + "?" + GAME + "&hold")
        figures["load_ms_first"] = browser.evaluate("flight.startedAt")
        browser.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 60)
        transfer = first_visit_transfer(browser.events[first_event:])
        browser.page("Network.disable")
        figures["first_visit_bytes"] = transfer
        figures["first_visit_bytes_served"] = server.bytes_sent
        print(f"      first visit: {transfer / 1e6:.2f} MB over the network (the server sent {server.bytes_sent / 1e6:.2f} MB)")
        # The page's events miss what the service worker fetches itself: when its install comes
        # first, the page's own requests find the files in the browser's cache.
        check(max(transfer, server.bytes_sent) <= FIRST_VISIT_BYTES, f"a first visit transfers at most {FIRST_VISIT_BYTES / 1e6:.1f} MB")
        check(any("opengles2 renderer" in line for line in browser.console()),
              "the page draws with SDL's opengles2 renderer (WebGL)")
        check(browser.evaluate("crossOriginIsolated") is False, "the page runs without cross-origin isolation")
        # The context the page made while the game downloaded is the one the game draws with, made
        # with the attributes SDL asked for (a canvas keeps its first context's).
        check(browser.evaluate("""(() => {
            const asked = Module.canvas.GLctxObject.attributes, made = flight.warmedContext.getContextAttributes();
            return Module.ctx === flight.warmedContext &&
                ['alpha', 'depth', 'stencil', 'antialias'].every(k => asked[k] === made[k]);
        })()"""), "the game draws with the context made while it downloaded, with SDL's attributes")
        # SDL's information lines are information: a start that goes well writes no error.
        errors = browser.console("error")
        check(not errors and any("opengles2 renderer" in line for line in browser.console("info")),
              "a start writes its information lines as information and no error" +
              "".join("\n      " + line[:120] for line in errors))
        check_installable(browser, base)

        # 2. A flight by touch ends where the native runner's does.
        final_frame = play_touch_flight(browser)
        web = browser.evaluate("flight.state()")
        native = native_state(args.native)
        check(final_frame == FRAMES and without_log(web) == without_log(native),
              f"a touch flight (seed {SEED}, {FRAMES} frames) ends in the native runner's state")
        if without_log(web) != without_log(native):
            differing = sorted(k for k in native if k != "log" and web.get(k) != native.get(k))
            print("      members that differ: " + ", ".join(differing))
        figures["step_ms"] = summary(frame_times(browser))
        paced = browser_paced(browser)
        figures["paced_fps"] = round(paced["frames"] / 5, 1)
        figures["paced_frame_gap_ms"] = summary(paced["gaps"])

        # 3. A hidden tab is the app in the background: the game saves (into IndexedDB), and the
        # save is there after a reload.
        coins = browser.evaluate("flight.state().account.coin")
        browser.hide_page()
        browser.wait_for("document.hidden && flight.state().frame > " + str(FRAMES + 2), 10)
        browser.evaluate("flight.stored()")
        browser.show_page()
        # The pictures made so far are kept in a database of their own, and read in again.
        deadline = time.time() + 10
        while time.time() < deadline and not browser.evaluate(CACHED_RASTERS):
            time.sleep(0.2)
        open_game(browser, base + "?" + GAME + "&hold")
        check(coins > 0 and browser.evaluate("flight.state().account.coin") == coins,
              f"the save ({coins} coins) is there after a reload")
        rasters = browser.evaluate("(() => { try { return Module.FS.readdir('/cache')"
                                   ".filter(f => f.endsWith('.raster')).length; } catch (e) { return 0; } })()")
        check(rasters > 0, f"the pictures' rasters ({rasters}) are there after a reload")

        # 3b. Options with paths in the page's address are refused: a link cannot write over the save
        # nor have the game read a file.
        before = browser.evaluate(SAVE_DIGEST)
        try:
            open_game(browser, base + "?" + GAME + "&hold&trace=/data/jop.jop&state-out=/data/jop.jop"
                      "&ads=script:/data/jop.jop&data-dir=/tmp")
            browser.evaluate("flight.advance(60)")
            browser.evaluate("flight.stored()")
            kept = browser.evaluate(SAVE_DIGEST) == before and browser.evaluate(
                "Module.FS.readdir('/data').includes('jop.jop')")
        except RuntimeError as e:
            print("      " + str(e))
            kept = False
        refused = [line for line in browser.console() if "address option" in line]
        check(kept and all(any(f'"{name}"' in line for line in refused)
                           for name in ("trace", "state-out", "ads", "data-dir")),
              "path options in the address are refused with a log line, and the save is untouched")

        # 4. A damaged save is moved aside and the backup loaded, across a reload.
        # As long as a real save, so that it reads as damaged rather than cut short; the game is
        # stopped first, as it would save over it when the page goes away.
        browser.evaluate("Module._flight_stop(); Module.FS.writeFile('/data/jop.jop', 'x'.repeat(Module.FS.stat('/data/jop.jop').size));"
                         "flight.stored()")
        open_game(browser, base + "?" + GAME + "&hold")
        files = browser.evaluate("Module.FS.readdir('/data')")
        log = browser.evaluate("flight.state().log")
        check(any(f.startswith("jop.jop.bad") for f in files) and any("loaded the backup" in line for line in log),
              "a damaged save is kept aside and its backup loaded after a reload")
        if failures and failures[-1].startswith("a damaged save"):
            print("      data folder: " + ", ".join(files) + "; log: " + " | ".join(l for l in log if "save" in l))

        # 5. The browser's back button is the phone's: during a flight it opens the pause menu.
        # Flights are short, so the touches are played only until just after the launch.
        play_touch_flight(browser, LAUNCHED)
        running = browser.evaluate("flight.state().flags.game")
        browser.evaluate("history.back()")
        time.sleep(0.3)  # popstate comes in a task of its own
        browser.evaluate("flight.advance(2)")
        check(running and browser.evaluate("flight.state().flags.paus_bool") is True,
              "the browser's back button pauses the flight")

        # 5b. A reload mid-flight keeps what the flight has paid so far: the page saves as it goes
        # away, without waiting for IndexedDB.
        def reload_keeps_pay():
            open_game(browser, base + "?" + GAME + "&hold")
            saved = browser.evaluate("flight.state().account.coin")
            play_touch_flight(browser, PAID)
            paid = browser.evaluate("flight.state().account.coin")
            open_game(browser, base + "?" + GAME + "&hold")
            after = browser.evaluate("flight.state().account.coin")
            print(f"      {saved} coins saved, {paid} paid by frame {PAID}, {after} after the reload")
            return paid > saved and after == paid

        attempt(reload_keeps_pay, "a reload mid-flight keeps the coins paid in it")

        # 5c. Quit: a page cannot close itself, so it says that the game has stopped, and plays again.
        def quit_offers_play_again():
            play_touch_flight(browser)  # to the game-over panel
            layout = browser.evaluate("flight.state().layout")
            x, y, w, h = next(e["rect"] for e in layout if e["name"] == "quit" and e["parent"] == "game_over_canv")
            for kind in ("down", "up"):
                touch(browser, kind, x + w / 2, y + h / 2)
                browser.evaluate("flight.advance(2)")
            browser.wait_for(notice_says("stopped"), 10)
            frame = browser.evaluate("flight.advance(0)")
            stopped = browser.evaluate("flight.advance(5)") == frame
            browser.evaluate("window.oldPage = true; document.querySelector('#notice button').click()")
            wait_for_new_page(browser)
            return stopped and browser.evaluate("flight.advance(5)") == 5

        attempt(quit_offers_play_again, "Quit shows that the game has stopped, and Play again plays again")

        # 5d. Two tabs: one plays. The second says the game is open in another tab; "Play here" hands
        # the game over once the first has saved, with all that the first had been paid.
        def one_tab_plays():
            second = browser.open_tab(base + "?" + GAME + "&hold")
            try:
                second.wait_for(notice_says("open in another tab"), 30)
                waited = second.evaluate("!window.flight")
                browser.activate()
                saved = browser.evaluate("flight.state().account.coin")
                play_touch_flight(browser, PAID)
                paid = browser.evaluate("flight.state().account.coin")
                second.evaluate("document.querySelector('#notice button').click()")
                second.wait_for("!!window.flight", 60)
                handed = second.evaluate("flight.state().account.coin")
                browser.wait_for(notice_says("playing in another tab"), 10)
                frame = browser.evaluate("flight.advance(0)")
                first_stopped = browser.evaluate("flight.advance(5)") == frame
                print(f"      {saved} coins saved, {paid} paid in the first tab, {handed} in the second")
                return waited and paid > saved and handed == paid and first_stopped
            finally:
                second.close()
                browser.wait_for("navigator.locks.query().then(q => q.held.length === 0)", 10)

        attempt(one_tab_plays, "a second tab waits, and Play here takes the game over with the first tab's coins")

        # 6. With sound on: the browser keeps a page silent until it is touched, so no audio is
        # opened or made before then; after a touch SDL's audio opens without an error and the
        # page plays on.
        open_game(browser, base + f"?seed={SEED}&ads=none")
        opened = "!!(Module.SDL2 && Module.SDL2.audioContext)"
        try:
            browser.wait_for("flight.state().frame > 120", 20)
            silent_before = not browser.evaluate(opened)
            touch(browser, "down", 1180, 200)  # the sky, beside the title's panel
            touch(browser, "up", 1180, 200)
            browser.wait_for(opened + " && flight.state().frame > 240", 20)
            playing = True
        except RuntimeError:
            silent_before = playing = False
        check(silent_before, "with sound on, no audio is opened before the page is touched")
        check(playing, "after a touch SDL's audio opens and the page plays on (to frame 240 within 20 s)")

        # 6a. The first purchase asks the browser to keep the storage, once a page; a refusal
        # leaves the game playing and saving as before.
        def refusal_changes_nothing():
            asks = browser.evaluate("""(() => {
                window.persistAsks = 0;
                navigator.storage.persisted = () => Promise.resolve(false);
                navigator.storage.persist = () => (window.persistAsks++, Promise.resolve(false));
                Module.flightKeepData();
                Module.flightKeepData();
                return new Promise(done => setTimeout(() => done(window.persistAsks), 100));
            })()""")
            frame = browser.evaluate("flight.advance(0)")
            plays = browser.evaluate("flight.advance(5)") == frame + 5
            browser.evaluate("flight.stored()")
            print(f"      asked {asks} time(s), refused; the game went on: {plays}")
            return asks == 1 and browser.evaluate("flight.dataKept") is False and plays

        browser.evaluate("flight.hold()")
        attempt(refusal_changes_nothing, "keeping the storage is asked once, and a refusal changes nothing else")

        # 6b. A new build at the same address: the next start plays it and loads the old build's
        # save, and the old build's cache goes.
        def new_build_plays():
            browser.wait_for("!!navigator.serviceWorker.controller", 30)
            old, saved = browser.evaluate("flight.build"), browser.evaluate("flight.state().account.coin")
            server.folder, new = next_build(args.web, old, work)
            browser.evaluate("window.oldPage = true")
            browser.page("Page.navigate", url=base + "?" + GAME + "&hold")
            wait_for_new_page(browser)
            build, loaded = browser.evaluate("flight.build"), browser.evaluate("flight.state().account.coin")
            print(f"      build {old} with {saved} coins, then build {build} with {loaded}")
            browser.wait_for(f"caches.keys().then(k => k.length === 1 && k[0] === 'flight-{new}')", 30)
            return build == new and loaded == saved

        attempt(new_build_plays, "a new build served at the same address plays at the next start, with the old "
                                 "build's save, and the old build's cache is removed")

        # 6c. The game-over panel's share button hands on a link, the page's address with the
        # flight's code; the link plays the flight back, the hero through the native runner's
        # positions for the same code frame for frame, and the save stays as it was.
        def shared_link_plays_back():
            open_game(browser, base + "?" + GAME + "&hold")
            play_touch_flight(browser)
            for kind in ("down", "up"):
                touch(browser, kind, *SHARE_BUTTON)
                browser.evaluate("flight.advance(2)")
            link = browser.evaluate("flight.sharedLink") or ""
            prefix = base + "#flight="
            if not link.startswith(prefix):
                print(f"      the share button handed on {link!r}")
                return False
            code = link[len(prefix):]
            browser.evaluate("flight.stored()")
            before = browser.evaluate(SAVE_DIGEST)
            open_game(browser, base + "?ads=none&mute&hold#flight=" + code)
            web = browser.evaluate(f"""(() => {{
                const path = [];
                for (let i = 0; i < {WATCHED_FRAMES}; ++i) {{
                    flight.advance(1);
                    path.push(flight.state().hero.position);
                }}
                return {{path: path, watch: flight.state().watch}};
            }})()""")
            native = native_watch(args.native, code, work)
            browser.evaluate("flight.stored()")
            after = browser.evaluate(SAVE_DIGEST)
            same = sum(1 for a, b in zip(web["path"], native) if a == b)
            print(f"      a code of {len(code)} characters, a flight of {web['watch']['metres']} m; "
                  f"{same} of {WATCHED_FRAMES} frames where the native runner's hero is")
            return same == WATCHED_FRAMES == len(native) and web["watch"]["code_chars"] == len(code) and \
                before == after

        attempt(shared_link_plays_back, "the share button's link plays the flight back in the page as the native "
                                        "runner plays its code, and the watcher's save stays as it was")

        # 7. Offline: the service worker starts the game with the server gone.
        browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        browser.wait_for("!!navigator.serviceWorker.controller", 30)
        server.stop()
        open_game(browser, base + "?" + GAME)
        figures["load_ms_offline"] = browser.evaluate("flight.startedAt")
        time.sleep(1)
        check(browser.evaluate("flight.state().frame") > 0, "the game starts again with no server (offline)")

        # 8. Screenshots at phone, tablet and desktop sizes.
        for name, width, height, scale, mobile in SCREENS:
            open_game(browser, base + "?" + GAME, (width, height, scale, mobile))
            time.sleep(2)
            shot = browser.page("Page.captureScreenshot", format="png")["data"]
            path = os.path.join(args.out, f"web-{name}-{width}x{height}.png")
            open(path, "wb").write(base64.b64decode(shot))
            screen = browser.evaluate("flight.state().screen")
            print(f"      {path}: game screen {screen[0]:.0f}x{screen[1]:.0f}")
            check(os.path.getsize(path) > 10000, f"a screenshot at {width}x{height}")
            check(screen[0] <= width * 2 and screen[1] <= height * 2,
                  f"at {width}x{height} (pixel ratio {scale}) the canvas is drawn at a pixel ratio of 2 at most")

        # 9. Frames running late (the CPU slowed 20 times) lower the canvas's pixel ratio to 1.
        open_game(browser, base + "?" + GAME, (844, 390, 3, True))
        before = browser.evaluate("flight.pixelRatio()")
        browser.page("Emulation.setCPUThrottlingRate", rate=20)
        try:
            browser.wait_for("flight.pixelRatio() === 1 && flight.state().screen[0] <= 844", 60)
            lowered = True
        except RuntimeError:
            lowered = False
        finally:
            browser.page("Emulation.setCPUThrottlingRate", rate=1)
        print(f"      pixel ratio {before}, then {browser.evaluate('flight.pixelRatio()')} with the CPU slowed")
        check(before == 2 and lowered, "frames running late lower the canvas's pixel ratio from 2 to 1")

        # 9a. One frame in ten missed (a page busy for 40 ms every tenth of its frames: the median
        # stays in time) draws one step coarser, at 1.5.
        open_game(browser, base + "?" + GAME, (844, 390, 3, True))
        browser.evaluate("""(() => {
            let n = 0;
            (function busy() {
                requestAnimationFrame(() => {
                    if (++n % 10 === 0) { const t = performance.now(); while (performance.now() - t < 40); }
                    if (!window.stopBusy) busy();
                });
            })();
        })()""")
        try:
            browser.wait_for("flight.pixelRatio() === 1.5", 30)
            stepped = True
        except RuntimeError:
            stepped = False
        finally:
            browser.evaluate("window.stopBusy = true")
        check(stepped, "one frame in ten missed draws the canvas a step coarser, at a pixel ratio of 1.5")
    finally:
        browser.close()
        try:
            server.stop()
        except OSError:
            pass
        shutil.rmtree(work, ignore_errors=True)

    if args.figures:
        json.dump(figures, open(args.figures, "w"), indent=2)
    if failures:
        print(f"web checks: {len(failures)} failed", file=sys.stderr)
        return 1
    print("web checks: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
