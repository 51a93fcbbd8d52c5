#!/usr/bin/env python3
"""Long tasks on the phone page in Debian's headless chromium (844x390, pixel ratio 3, touch, the
CPU slowed 4 times), served by a plain static server: a first visit in a fresh profile, then a
later one. Prints, for each, when the game's first frame was due and the tasks over 50 ms that
began from then on, the first frame's own among them (a PerformanceObserver put in before the
page's own scripts), for 15 s.

usage: tests/web/long_tasks.py WEB_DIR [--seconds S]
"""
import argparse
import json
import time

import browser_check as bc
from cdp import Browser, StaticServer

OBSERVE = """window.longTasks = [];
new PerformanceObserver((list) => {
    for (const e of list.getEntries()) longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
}).observe({ type: 'longtask' });"""


def visit(browser, url, seconds):
    browser.page("Emulation.setCPUThrottlingRate", rate=4)
    try:
        bc.open_game(browser, url, (844, 390, 3, True))
        time.sleep(seconds)
        started = browser.evaluate("flight.startedAt")
        tasks = browser.evaluate("longTasks")
    finally:
        browser.page("Emulation.setCPUThrottlingRate", rate=1)
    after = [t for t in tasks if t[0] >= started - 1]  # the first frame's own task among them
    return {"first_frame_ms": round(started), "after_first_frame": after,
            "over_200ms_after": sum(d > 200 for _, d in after), "longest_after": max([d for _, d in after], default=0)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("--seconds", type=float, default=15)
    args = parser.parse_args()
    server = StaticServer(args.web)
    browser = Browser()
    try:
        browser.page("Page.addScriptToEvaluateOnNewDocument", source=OBSERVE)
        url = f"http://127.0.0.1:{server.port}/?seed=7&ads=none&mute"
        for name in ("first visit", "later visit"):
            print(name, json.dumps(visit(browser, url, args.seconds)), flush=True)
    finally:
        browser.close()
        server.stop()


if __name__ == "__main__":
    main()
