#!/usr/bin/env python3
"""The game's step under wasm against the native one: the same seed, input and frames headless,
each frame's CPU microseconds from --frame-times, median and mean of each round and the medians
of the rounds.

Under node --frame-times counts the process's CPU time, which is the game's thread's only when
node runs no threads of its own: `--single-threaded`. V8 also compiles wasm lazily as functions
are first called and tiers hot ones up while the game runs; `--no-wasm-lazy-compilation
--no-liftoff` has all of it compiled, optimised, before the first frame. The default node is
measured as well, and with one thread alone, to show what each adds to the frames.

usage: tests/web/wasm_step.py [--rounds N] [--frames N]   (from the project folder, after
scripts/test and scripts/web)
"""
import argparse
import os
import statistics
import subprocess
import tempfile

NODE_FLAGS = {"node, one thread, compiled ahead": ["--single-threaded", "--no-wasm-lazy-compilation", "--no-liftoff"],
              "node, one thread": ["--single-threaded"],
              "node as it comes": []}


def frame_times(command, out):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        return [float(line) for line in f]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--frames", type=int, default=20000)
    args = parser.parse_args()
    here = os.getcwd()
    common = ["--headless", "--seed", "7", "--frames", str(args.frames)]
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for n in range(args.rounds):
            runs = {"native": ["build/release/bin/flight", *common, "--input", "scripts/smoke-input.txt",
                               "--data-dir", f"{work}/native-{n}", "--frame-times", f"{work}/native-{n}.txt"]}
            for name, flags in NODE_FLAGS.items():
                tag = f"{len(runs)}-{n}"
                # The web build sees the host's files under /host.
                runs[name] = ["node", *flags, "build/web/flight.js", *common, "--input",
                              f"/host{here}/scripts/smoke-input.txt", "--data-dir", f"/host{work}/{tag}",
                              "--frame-times", f"/host{work}/{tag}.txt"]
            for name, command in runs.items():
                times = frame_times(command, command[-1].removeprefix("/host"))
                results.setdefault(name, []).append((statistics.median(times), statistics.mean(times)))
                print(f"round {n + 1}, {name}: median {statistics.median(times):.1f} us, "
                      f"mean {statistics.mean(times):.2f} us, largest {max(times):.0f} us", flush=True)
    native_mean = statistics.median(m for _, m in results["native"])
    for name, rounds in results.items():
        median = statistics.median(m for m, _ in rounds)
        mean = statistics.median(m for _, m in rounds)
        print(f"{name}: median {median:.1f} us, mean {mean:.2f} us ({mean / native_mean:.2f}x native's mean)")


if __name__ == "__main__":
    main()
