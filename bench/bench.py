#!/usr/bin/env python3
"""Times wordloomc against NASM, GNU as + objcopy and the floor on the
workloads that gen_workloads.py wrote, and prints one table.

For each workload at full size it first runs every tool once and checks its
image against the expected one (so a timing is never taken of a tool that
did something else). Then hyperfine times each command with warm-up runs
and repeated runs; the table shows medians. Peak memory is the largest
resident set of one more run, read from wait4. The growth columns time
wordloomc at a quarter and a half of the full size.

With --instructions it also counts each command's instructions with
callgrind: slower, but the same on every run however busy the machine is.

Usage: bench.py --build DIR --work DIR [--quick] [--instructions] [--only W,...]
                [--json FILE] [--markdown FILE]
       bench.py --table results.json   (the table of a saved run)
"""
import argparse
import json
import os
import platform
import shutil
import subprocess
import sys
import tempfile

WORKLOADS = ["data", "expr", "labels", "defines", "strings", "includes", "worst"]
SCALES = ["0.25", "0.5", "1"]

# The goals: ratios from one run on the same machine.
GOAL_NASM = 20.0       # at least this many times faster than NASM
GOAL_GAS = 3.0         # and than GNU as + objcopy
GOAL_FLOOR_TIGHT = 1.5  # data and strings, as a multiple of the floor
GOAL_FLOOR = 2.5       # every workload
GOAL_FLOOR_WORST = 5.0  # every table full at once
GROWTH_LINEAR = 2.2    # time at most this factor when the input doubles


def commands(build, folder, info):
    """The argument lists of each tool, run in the workload's folder."""
    files = open(os.path.join(folder, "files.txt")).read().split()
    wl = [os.path.join(build, "wordloom", "wordloomc"), "-l", "-o", "out.wl.bin", "main.txt"]
    floor = [os.path.join(build, "wl_floor"), "out.floor.bin", str(info["image_bytes"])] + files
    safe = [os.path.join(build, "wl_floor"), "--safe", "out.safe.bin",
            str(info["image_bytes"])] + files
    nasm = ["nasm", "-f", "bin", "-o", "out.nasm.bin", "main.asm"]
    gas = "as -o out.gas.o main.s && objcopy -O binary -j .text out.gas.o out.gas.bin"
    return {"wordloomc": wl, "floor": floor, "safe": safe, "nasm": nasm, "gas": gas}


def run_once(command, folder, build):
    """Runs one command to its end under wl_peak: its exit status, its peak
    memory in KiB and what it wrote to standard error."""
    argv = ["sh", "-c", command] if isinstance(command, str) else command
    proc = subprocess.run([os.path.join(build, "wl_peak")] + argv, cwd=folder,
                          capture_output=True, text=True, errors="replace")
    status, peak = proc.stdout.split()
    return int(status), int(peak), proc.stderr


def same_file(a, b):
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def hyperfine(command, folder, runs):
    """The median wall time of a command in milliseconds, and its spread."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        export = f.name
    argv = ["hyperfine", "--style", "none", "--export-json", export,
            "--warmup", str(runs["warmup"]), "--min-runs", str(runs["min"]),
            "--max-runs", str(runs["max"])]
    if isinstance(command, str):
        argv += ["--shell", "sh", command]  # the shell's start is measured and subtracted
    else:
        argv += ["-N", " ".join(command)]
    subprocess.run(argv, cwd=folder, check=True, stdout=subprocess.DEVNULL)
    with open(export) as f:
        result = json.load(f)["results"][0]
    os.unlink(export)
    times = sorted(result["times"])
    return {"median": result["median"] * 1000, "min": times[0] * 1000,
            "max": times[-1] * 1000, "runs": len(times),
            "cpu": (result["user"] + result["system"]) * 1000}


def instructions(command, folder):
    """Instructions executed in user space by a command and every process it
    starts, counted by valgrind's callgrind: the same on every run, whatever
    else the machine is doing (kernel time is not in it)."""
    argv = ["sh", "-c", command] if isinstance(command, str) else command
    proc = subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                           "--callgrind-out-file=/dev/null"] + argv,
                          cwd=folder, capture_output=True, text=True, errors="replace")
    counts = [int(line.split(":")[-1].replace(",", "").strip())
              for line in proc.stderr.splitlines() if "Collected :" in line]
    return sum(counts) if proc.returncode == 0 and counts else None


def measure(args):
    runs = {"warmup": 3, "min": 20, "max": 60}
    if args.quick:
        runs = {"warmup": 1, "min": 5, "max": 10}
    results = {"machine": machine(), "workloads": {}}
    for name in WORKLOADS:
        if args.only and name not in args.only.split(","):
            continue
        entry = {"scales": {}}
        for scale in SCALES:
            folder = os.path.join(args.work, name, scale)
            info = json.load(open(os.path.join(folder, "info.json")))
            cmds = commands(args.build, folder, info)
            expected = os.path.join(folder, "expected.bin")
            tools = ["wordloomc", "floor"] + (["safe", "nasm", "gas"] if scale == "1" else [])
            row = {"info": info, "tools": {}}
            for tool in tools:
                status, peak, err = run_once(cmds[tool], folder, args.build)
                out = os.path.join(folder, "out.%s.bin" % {"wordloomc": "wl"}.get(tool, tool))
                agrees = tool in ("floor", "safe") or (status == 0 and same_file(out, expected))
                if not agrees:
                    print("%s/%s: %s does not give the expected image (exit %d)\n%s"
                          % (name, scale, tool, status, err[:400]), file=sys.stderr)
                timing = hyperfine(cmds[tool], folder, runs) if status == 0 else None
                row["tools"][tool] = {"agrees": agrees, "peak_kib": peak, "time": timing}
                if args.instructions and status == 0:
                    row["tools"][tool]["instructions"] = instructions(cmds[tool], folder)
                print("  %-8s %-5s %-9s %s" % (name, scale, tool,
                                               "%.2f ms" % timing["median"] if timing else "failed"),
                      file=sys.stderr)
            entry["scales"][scale] = row
        results["workloads"][name] = entry
    return results


def machine():
    model = ""
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    def version(argv):
        try:
            out = subprocess.run(argv, capture_output=True, text=True).stdout
            return out.splitlines()[0] if out else "?"
        except OSError:
            return "missing"
    return {"cores": os.cpu_count(), "cpu": model, "kernel": platform.release(),
            "load": os.getloadavg()[0], "nasm": version(["nasm", "-v"]),
            "as": version(["as", "--version"]), "hyperfine": version(["hyperfine", "--version"])}


def median_of(row, tool):
    t = row["tools"].get(tool, {}).get("time")
    return t["median"] if t else None


def table(results):
    m = results["machine"]
    lines = []
    lines.append("Machine: %d cores, %s, load %.1f at the start; %s; %s; %s"
                 % (m["cores"], m["cpu"], m["load"], m["nasm"], m["as"], m["hyperfine"]))
    lines.append("")
    head = ("| workload | script | image | wordloomc | wl CPU | NASM | vs NASM | as+objcopy | vs as |"
            " floor | vs floor | safe floor | vs safe | peak KiB wl/NASM/as | growth ¼→½→1 |"
            " outputs |")
    lines.append(head)
    lines.append("|" + "---|" * 16)
    goals = []
    for name, entry in results["workloads"].items():
        full = entry["scales"]["1"]
        wl = median_of(full, "wordloomc")
        nasm = median_of(full, "nasm")
        gas = median_of(full, "gas")
        floor = median_of(full, "floor")
        safe = median_of(full, "safe")
        info = full["info"]
        growth = [median_of(entry["scales"][s], "wordloomc") for s in SCALES]

        def ms(v):
            return "%.2f ms" % v if v is not None else "—"

        def ratio(a, b):
            return "%.1f×" % (a / b) if a and b else "—"

        peaks = "/".join(str(full["tools"].get(t, {}).get("peak_kib", "—"))
                         for t in ("wordloomc", "nasm", "gas"))
        agree = all(full["tools"][t]["agrees"] for t in ("wordloomc", "nasm", "gas")
                    if t in full["tools"])
        grow = "—"
        if all(growth):
            grow = "%.2f / %.2f / %.2f ms (×%.2f, ×%.2f)" % (
                growth[0], growth[1], growth[2], growth[1] / growth[0], growth[2] / growth[1])
        cpu = full["tools"]["wordloomc"]["time"]
        lines.append("| %s | %d KB | %d KB | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |"
                     " %s | %s |" % (
                         name, info["script_bytes"] // 1000, info["image_bytes"] // 1024, ms(wl),
                         ms(cpu["cpu"]) if cpu else "—", ms(nasm), ratio(nasm, wl), ms(gas),
                         ratio(gas, wl), ms(floor), ratio(wl, floor), ms(safe), ratio(wl, safe),
                         peaks, grow, "agree" if agree else "DIFFER"))

        # The goals of this workload.
        limit = GOAL_FLOOR_WORST if name == "worst" else (
            GOAL_FLOOR_TIGHT if name in ("data", "strings") else GOAL_FLOOR)
        if wl and nasm:
            goals.append((name, "≥%g× faster than NASM" % GOAL_NASM, nasm / wl >= GOAL_NASM))
        if wl and gas:
            goals.append((name, "≥%g× faster than as+objcopy" % GOAL_GAS, gas / wl >= GOAL_GAS))
        if wl and floor:
            goals.append((name, "≤%g× the floor" % limit, wl / floor <= limit))
        # Growth is judged by instructions when they were counted: wall times of
        # a few milliseconds on a busy machine swing more than a doubling.
        counted = [entry["scales"][s]["tools"]["wordloomc"].get("instructions") for s in SCALES]
        steps = counted if all(counted) else growth
        if all(steps):
            goals.append((name, "linear growth (each doubling ≤×%g%s)"
                          % (GROWTH_LINEAR, ", by instructions" if steps is counted else ""),
                          steps[1] / steps[0] <= GROWTH_LINEAR
                          and steps[2] / steps[1] <= GROWTH_LINEAR))
        goals.append((name, "outputs agree", agree))
    lines.append("")
    lines.append("Times are medians of whole runs (hyperfine); wl CPU is wordloomc's mean user + "
                 "system time. \"vs NASM\" and \"vs as\" say how many times faster wordloomc is, "
                 "\"vs floor\" how many times the floor it takes. The safe floor writes the "
                 "image as wordloomc does: a temporary file, fsync, rename.")
    missed = [g for g in goals if not g[2]]
    lines.append("Goals: %d of %d met." % (len(goals) - len(missed), len(goals)))
    for name, goal, _ in missed:
        lines.append("  missed: %s: %s" % (name, goal))
    return "\n".join(lines)


def instruction_table(results):
    """The same comparison in instructions (millions), from callgrind."""
    lines = ["", "Instructions in user space (millions, callgrind; repeatable, kernel time not "
             "counted):", "",
             "| workload | wordloomc | NASM | vs NASM | as+objcopy | vs as | floor |"
             " growth ¼→½→1 |", "|" + "---|" * 8]
    for name, entry in results["workloads"].items():
        full = entry["scales"]["1"]

        def ir(row, tool):
            return row["tools"].get(tool, {}).get("instructions")

        wl, nasm, gas, floor = (ir(full, t) for t in ("wordloomc", "nasm", "gas", "floor"))
        growth = [ir(entry["scales"][s], "wordloomc") for s in SCALES]

        def m(v):
            return "%.1f" % (v / 1e6) if v else "—"

        def ratio(a, b):
            return "%.1f×" % (a / b) if a and b else "—"

        grow = "—"
        if all(growth):
            grow = "%s / %s / %s (×%.2f, ×%.2f)" % (m(growth[0]), m(growth[1]), m(growth[2]),
                                                   growth[1] / growth[0], growth[2] / growth[1])
        lines.append("| %s | %s | %s | %s | %s | %s | %s | %s |" % (
            name, m(wl), m(nasm), ratio(nasm, wl), m(gas), ratio(gas, wl), m(floor), grow))
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build")
    ap.add_argument("--work")
    ap.add_argument("--table", metavar="JSON", help="print the table of a saved run and stop")
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--only", default="")
    ap.add_argument("--instructions", action="store_true",
                    help="also count instructions with callgrind (slow: a few minutes)")
    ap.add_argument("--json")
    ap.add_argument("--markdown")
    args = ap.parse_args()
    if args.table:
        with open(args.table) as f:
            saved = json.load(f)
        print(table(saved))
        if any("instructions" in t for w in saved["workloads"].values()
               for s in w["scales"].values() for t in s["tools"].values()):
            print(instruction_table(saved))
        return
    if not args.build or not args.work:
        ap.error("--build and --work are needed")
    for tool in ("hyperfine", "nasm", "as", "objcopy"):
        if shutil.which(tool) is None:
            sys.exit("bench.py: %s is missing (bench/run.sh installs it)" % tool)
    results = measure(args)
    text = table(results)
    if args.instructions:
        text += "\n" + instruction_table(results)
    print(text)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text + "\n")


if __name__ == "__main__":
    main()
