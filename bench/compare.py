#!/usr/bin/env python3
"""Compares two wordloomc builds in one run: each workload's commands (the
safe floor, the old and the new wordloomc, NASM, GNU as + objcopy) are timed
by one hyperfine call after another, so the floor and the peers are measured
beside both builds on the same machine at the same moment. With
--instructions each wordloomc's instructions are counted by callgrind too.
Peak memory is the median of five runs' largest resident set (wait4).

The goals are checked for the new build: its time as a multiple of the safe
floor, and how many times faster than NASM and GNU as + objcopy it is.

Usage: compare.py --build DIR --work DIR OLD NEW [--runs N] [--instructions]
                  [--only W,...] [--json FILE]
DIR is bench/'s build (wl_floor, wl_peak); run.sh writes the workloads.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  (its commands, runs and counts)

# Goals: (most times the safe floor, least times faster than NASM, than as).
GOALS = {
    "data": (1.3, 20, 3), "strings": (1.3, 5, 3), "labels": (1.6, 20, 3),
    "defines": (2.0, 20, 3), "expr": (2.0, 20, 3), "includes": (2.0, None, 3),
    "worst": (3.0, None, 3),
}


def wordloomc(binary):
    return [os.path.abspath(binary), "-l", "-o", "out.wl.bin", "main.txt"]


def peak(command, folder, build):
    peaks = [bench.run_once(command, folder, build)[1] for _ in range(5)]
    return int(statistics.median(peaks))


def measure(args):
    runs = {"warmup": 3, "min": args.runs, "max": args.runs}
    rows = {}
    for name in bench.WORKLOADS:
        if args.only and name not in args.only.split(","):
            continue
        folder = os.path.join(args.work, name, "1")
        info = json.load(open(os.path.join(folder, "info.json")))
        cmds = bench.commands(args.build, folder, info)
        tools = {"safe": cmds["safe"], "old": wordloomc(args.old), "new": wordloomc(args.new),
                 "nasm": cmds["nasm"], "gas": cmds["gas"]}
        row = {}
        for tool, command in tools.items():
            status, _, err = bench.run_once(command, folder, args.build)
            if status != 0:
                sys.exit("%s: %s failed\n%s" % (name, tool, err[:400]))
            if tool in ("old", "new") and not bench.same_file(
                    os.path.join(folder, "out.wl.bin"), os.path.join(folder, "expected.bin")):
                sys.exit("%s: the %s wordloomc gives another image" % (name, tool))
            entry = {"time": bench.hyperfine(command, folder, runs)}
            if tool in ("old", "new"):
                entry["peak_kib"] = peak(command, folder, args.build)
                if args.instructions:
                    entry["instructions"] = bench.instructions(command, folder)
            row[tool] = entry
            print("  %-8s %-5s %.2f ms" % (name, tool, entry["time"]["median"]), file=sys.stderr)
        rows[name] = row
    return {"machine": bench.machine(), "runs": args.runs, "workloads": rows}


def table(results):
    m = results["machine"]
    out = ["Machine: %d cores, %s, load %.1f at the start; %d runs of each command, medians."
           % (m["cores"], m["cpu"], m["load"], results["runs"]), "",
           "| workload | safe floor | old | new | old / floor | new / floor | vs NASM | vs as |"
           " old Minstr | new Minstr | peak KiB old / new |", "|" + "---|" * 11]
    missed = []
    for name, row in results["workloads"].items():
        t = {k: v["time"]["median"] for k, v in row.items()}
        ir = [row[k].get("instructions") for k in ("old", "new")]
        out.append("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f | %.2f | %.1f× | %.1f× | %s | %s |"
                   " %d / %d |" % (
                       name, t["safe"], t["old"], t["new"], t["old"] / t["safe"],
                       t["new"] / t["safe"], t["nasm"] / t["new"], t["gas"] / t["new"],
                       "%.1f" % (ir[0] / 1e6) if ir[0] else "—",
                       "%.1f" % (ir[1] / 1e6) if ir[1] else "—",
                       row["old"]["peak_kib"], row["new"]["peak_kib"]))
        floor, nasm, gas = GOALS[name]
        if t["new"] / t["safe"] > floor:
            missed.append("%s: %.2f× the safe floor, goal %.1f×" % (name, t["new"] / t["safe"], floor))
        if nasm and t["nasm"] / t["new"] < nasm:
            missed.append("%s: %.1f× NASM, goal %d×" % (name, t["nasm"] / t["new"], nasm))
        if t["gas"] / t["new"] < gas:
            missed.append("%s: %.1f× as + objcopy, goal %d×" % (name, t["gas"] / t["new"], gas))
    out.append("")
    out.append("Goals of the new build: %s" % ("all met" if not missed else "missed:"))
    out += ["  " + x for x in missed]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--build", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--instructions", action="store_true")
    ap.add_argument("--only", default="")
    ap.add_argument("--json")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    args.work = os.path.abspath(args.work)
    results = measure(args)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    print(table(results))


if __name__ == "__main__":
    main()
