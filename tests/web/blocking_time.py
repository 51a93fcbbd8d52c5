#!/usr/bin/env python3
"""The page's start as Lighthouse's mobile simulation counts its blocking time, task by task:
Debian's headless chromium on a phone-sized page (412x823, pixel ratio 1.75), a fresh profile
each run, the page served by a plain static server. Each main-thread task from the first paint
on counts its time at the machine's speed times 4, less 50 ms. Prints each run's sum and the
tasks that count, with what ran in them (timers, animation frames, scripts), and the median.
Lighthouse's own figure (tests/web/lighthouse.py) also simulates the network; this one says
which task it comes from.

usage: tests/web/blocking_time.py WEB_DIR [--runs N] [--seconds S]
"""
import argparse
import collections
import json
import statistics
import time

from cdp import Browser, StaticServer

CPU_SLOWDOWN = 4
LONG_MS = 50
CATEGORIES = ["devtools.timeline", "toplevel", "v8.execute", "loading"]
TASKS = ("RunTask", "ThreadControllerImpl::RunTask")
SHOWN = ("TimerFire", "FireAnimationFrame", "EvaluateScript", "RunMicrotasks", "EventDispatch",
         "DecompressionStream Inflate", "MinorGC", "MajorGC")


def trace(browser, url, seconds):
    browser.page("Tracing.start", traceConfig={"includedCategories": CATEGORIES, "recordMode": "recordContinuously"},
                 transferMode="ReportEvents")
    browser.page("Page.navigate", url=url)
    time.sleep(seconds)
    browser.page("Tracing.end")
    events, done = [], False
    while not done:
        for e in browser.events:
            if e.get("method") == "Tracing.dataCollected":
                events += e["params"]["value"]
            done = done or e.get("method") == "Tracing.tracingComplete"
        browser.events = []
        if not done:
            browser.events.append(json.loads(browser.ws.receive()))
    return events


def page_thread(events):
    names = {(e["pid"], e["tid"]): e["args"]["name"] for e in events
             if e.get("ph") == "M" and e.get("name") == "thread_name"}
    counts = collections.Counter((e.get("pid"), e.get("tid")) for e in events)
    main = max((k for k, v in names.items() if v == "CrRendererMain"), key=lambda k: counts[k])
    return [e for e in events if (e.get("pid"), e.get("tid")) == main]


def blocking(events):
    """The blocking time from the first paint on and the tasks that make it."""
    mine = page_thread(events)
    painted = [e["ts"] for e in mine if e["name"] == "firstContentfulPaint"]
    tasks, end = [], 0
    for e in sorted((e for e in mine if e.get("ph") == "X" and e["name"] in TASKS), key=lambda e: e["ts"]):
        if e["ts"] >= end:  # a task, not one inside another
            tasks.append(e)
            end = e["ts"] + e.get("dur", 0)
    start = painted[0] if painted else tasks[0]["ts"]
    total, rows = 0.0, []
    for task in tasks:
        ms = task.get("dur", 0) / 1000
        counted = CPU_SLOWDOWN * ms - LONG_MS
        if task["ts"] < start or counted <= 0:
            continue
        total += counted
        inside = collections.Counter()
        for e in mine:
            if e.get("ph") == "X" and e["name"] in SHOWN and task["ts"] <= e["ts"] <= task["ts"] + task["dur"]:
                inside[e["name"]] += e.get("dur", 0) / 1000
        rows.append(f"   at {(task['ts'] - start) / 1000:6.0f} ms: {ms:5.1f} ms, counts {counted:4.0f} ms  " +
                    ", ".join(f"{name} {d:.1f}" for name, d in inside.most_common(3)))
    return total, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=6)
    args = parser.parse_args()
    server = StaticServer(args.web)
    totals = []
    try:
        for n in range(args.runs):
            browser = Browser()
            try:
                browser.page("Emulation.setDeviceMetricsOverride", width=412, height=823, deviceScaleFactor=1.75,
                             mobile=True)
                total, rows = blocking(trace(browser, f"http://127.0.0.1:{server.port}/", args.seconds))
            finally:
                browser.close()
            totals.append(total)
            print(f"run {n + 1}: {total:.0f} ms of blocking time in {len(rows)} tasks", flush=True)
            print("\n".join(rows), flush=True)
    finally:
        server.stop()
    print(f"median: {statistics.median(totals):.0f} ms")


if __name__ == "__main__":
    main()
