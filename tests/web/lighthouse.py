#!/usr/bin/env python3
"""Lighthouse's mobile preset (slow 4G, the CPU slowed 4 times) on the page served by a plain
static server on 127.0.0.1, in Debian's headless chromium, a fresh profile each run. Prints each
run's performance score, First and Largest Contentful Paint, Speed Index, Total Blocking Time,
the best-practices and PWA findings that failed, and the medians.

Lighthouse is a measurement, not part of the game: install it in a folder of its own
(npm i -E lighthouse@12.2.3) and give that folder.
usage: tests/web/lighthouse.py WEB_DIR LIGHTHOUSE_DIR [--runs N] [--out DIR]
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile

from cdp import StaticServer

CHROME_FLAGS = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"]
FIGURES = [("first-contentful-paint", "FCP", 1000), ("largest-contentful-paint", "LCP", 1000),
           ("speed-index", "SI", 1000), ("total-blocking-time", "TBT", 1), ("interactive", "TTI", 1000)]
UNITS = {1000: "s", 1: "ms"}


def run(lighthouse, url, report):
    flags = CHROME_FLAGS + (["--no-sandbox"] if os.geteuid() == 0 else [])
    subprocess.run([os.path.join(lighthouse, "node_modules", ".bin", "lighthouse"), url, "--quiet",
                    "--output=json", "--output-path=" + report, "--form-factor=mobile",
                    "--only-categories=performance,best-practices,accessibility,seo",
                    "--chrome-flags=" + " ".join(flags)],
                   check=True, env={**os.environ, "CHROME_PATH": os.environ.get("CHROME_PATH", "/usr/bin/chromium")})
    with open(report) as f:
        return json.load(f)


def failed(result, category):
    return [ref["id"] for ref in result["categories"][category]["auditRefs"]
            if ref["weight"] > 0 and (result["audits"][ref["id"]].get("score") or 0) < 1
            and result["audits"][ref["id"]]["scoreDisplayMode"] == "binary"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("lighthouse")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", help="keeps each run's JSON report here")
    args = parser.parse_args()
    out = args.out or tempfile.mkdtemp(prefix="flight-lighthouse-")
    os.makedirs(out, exist_ok=True)
    server = StaticServer(args.web)
    url = f"http://127.0.0.1:{server.port}/"
    scores, figures = [], {key: [] for _, key, _ in FIGURES}
    try:
        for n in range(args.runs):
            result = run(args.lighthouse, url, os.path.join(out, f"run-{n + 1}.json"))
            score = round(result["categories"]["performance"]["score"] * 100)
            scores.append(score)
            line = [f"run {n + 1}: performance {score}"]
            for audit, key, scale in FIGURES:
                value = result["audits"][audit]["numericValue"]
                figures[key].append(value)
                line.append(f"{key} {value / scale:.{1 if scale > 1 else 0}f} {UNITS[scale]}")
            print(", ".join(line))
            errors = result["audits"]["errors-in-console"]["details"].get("items", [])
            for item in errors:
                print("      console error: " + str(item.get("description", ""))[:160])
            print("      best practices failed: " + (", ".join(failed(result, "best-practices")) or "none") +
                  "; seo failed: " + (", ".join(failed(result, "seo")) or "none"))
    finally:
        server.stop()
    line = [f"median: performance {statistics.median(scores):.0f} ({min(scores)}-{max(scores)})"]
    for _, key, scale in FIGURES:
        line.append(f"{key} {statistics.median(figures[key]) / scale:.{1 if scale > 1 else 0}f} {UNITS[scale]}")
    print(", ".join(line))
    print("reports: " + out)


if __name__ == "__main__":
    main()
