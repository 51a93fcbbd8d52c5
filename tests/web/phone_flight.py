#!/usr/bin/env python3
"""A flight on a phone-sized page in Debian's headless chromium: 844x390 at pixel ratio 3, touch,
the CPU slowed 4 times, served by a plain static server. The touch flight's touches are played on
the game's own frames; the page's game frames are timed on the browser's clock from the launch
on. Prints the median and p95 milliseconds between game frames, the share over 33 ms, and the
pixel ratios the canvas was drawn at.

usage: tests/web/phone_flight.py WEB_DIR [--rounds N] [--seconds S]
"""
import argparse
import json
import time

import browser_check as bc
from cdp import Browser, StaticServer

RECORD = """(() => {
    window.gameGaps = []; window.ratios = {};
    let last = null, lastFrame = flight.advance(0);
    function tick(now) {
        const frame = flight.advance(0);
        if (frame !== lastFrame) {
            if (last !== null) gameGaps.push(now - last);
            last = now;
            lastFrame = frame;
        }
        const r = flight.pixelRatio ? flight.pixelRatio() : devicePixelRatio;
        ratios[r] = (ratios[r] || 0) + 1;
        if (!window.stopRecording) requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
    return true;
})()"""


def one_flight(browser, base, seconds):
    bc.open_game(browser, base + "?" + bc.GAME, (844, 390, 3, True))
    time.sleep(2)
    browser.page("Emulation.setCPUThrottlingRate", rate=4)
    try:
        start = browser.evaluate("flight.advance(0)")
        actions = bc.touch_actions()
        for at, kind, x, y in actions:
            while browser.evaluate("flight.advance(0)") - start < at:
                time.sleep(0.005)
            bc.touch(browser, kind, x, y)
        browser.evaluate(RECORD)
        time.sleep(seconds)
        browser.evaluate("window.stopRecording = true")
        gaps = browser.evaluate("gameGaps")
        ratios = browser.evaluate("ratios")
    finally:
        browser.page("Emulation.setCPUThrottlingRate", rate=1)
    gaps.sort()
    return {"median_ms": round(gaps[len(gaps) // 2], 1), "p95_ms": round(gaps[int(len(gaps) * 0.95)], 1),
            "over_33ms": round(sum(g > 33 for g in gaps) / len(gaps), 3), "frames": len(gaps),
            "ratios": ratios}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    server = StaticServer(args.web)
    browser = Browser()
    try:
        for _ in range(args.rounds):
            print(json.dumps(one_flight(browser, f"http://127.0.0.1:{server.port}/", args.seconds)), flush=True)
    finally:
        browser.close()
        server.stop()


if __name__ == "__main__":
    main()
