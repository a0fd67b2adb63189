#!/usr/bin/env python3
"""Differential check: two builds of wordloomc must agree on every script.

A speed change must not change a single result, so this runs an old and a
new wordloomc on many scripts and compares everything they give back: the
exit status, standard output and error (the error code, line and file) and
the image's bytes. The scripts are the fuzz corpus, the benchmark's
workloads and random mutations of both: bytes flipped, lines cut, copied
and swapped, and pieces of the language (numbers, operators, defines,
labels, strings, comments, blanks) dropped in. Each runs in a folder of its
own with two small files to include. With --gnu the errors are reported in
the gnu form, so that their columns are compared too.

Usage: diff_check.py OLD NEW [--count N] [--seed S] [--work DIR] [--gnu]
                     [--intended]

--intended compares standard error without what the diagnostics' work
meant to change (see intended()).
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PIECES = [
    b"0", b"00", b"0x", b"0xFFFF", b"0b", b"0b101", b"0d", b"0d65535", b"4294967296",
    b"65536", b"-32768", b"123456789012", b"0x1g", b"0b2", b"07", b"1a",
    b"+", b"-", b"!", b"~", b"*", b"/", b"%", b"<<", b">>", b"<", b">", b"<=", b">=",
    b"==", b"!=", b"&", b"^", b"|", b"&&", b"||", b"(", b")", b"((", b"))", b",", b",,",
    b"=", b"@", b"@L", b"L", b"@x1", b"x1", b"#define A 1\n", b"#define B A+A\n",
    b"#define C (B)*B\n", b"#define R R\n", b"#define ", b"A", b"B", b"C", b"R",
    b"#offset 0x10\n", b"#offset ", b"#include \"a.txt\"\n", b"#include \"b.txt\"\n",
    b"#include \"none.txt\"\n", b"#include ", b"param", b"param3", b"paramF",
    b"'ab'", b"\"ab\"", b"'a\\n'", b"\"\\\"\"", b"'", b"\"", b"'\\", b"\"x" * 70,
    b"/*", b"*/", b"/* c */", b"/**/", b"//c\n", b";c\n", b" ", b"\t", b"  \t ",
    b"\n", b"\r\n", b"\x1a", b"\x00", b"\x82\xa0", b"\x81", b"n" * 130, b"9" * 40,
    # Defines whose texts are one operand, nested, long, recursive, deep.
    b"#define N 0x10\n", b"#define P (N)\n", b"#define Q (P*(N-1))\n", b"#define S (Q+Q+-Q)\n",
    b"#define T ( S ) \n", b"#define E\n", b"#define Y (Y)\n", b"#define W (-(!P))\n",
    b"#define K ((((((((((((((((((((((((((((((((((N))))))))))))))))))))))))))))))))))\n",
    b"#define LONG (" + b"1+" * 250 + b"1)\n", b"#define TWICE (LONG-LONG)\n",
    b"".join(b"#define C%d (C%d)\n" % (i, i - 1) for i in range(1, 70)) + b"#define C0 7\n",
    b"N", b"P", b"Q", b"S", b"T", b"E", b"Y", b"W", b"K", b"LONG", b"TWICE", b"C69", b"C30",
    # Label references and param lists of names.
    b"L, x1, L\n", b"param(L, x1, L)\n", b"param2(L, L)", b"param(L,)", b"param()", b"L, ",
    b"#define PL param(L, x1)\n", b"PL",
]

INCLUDES = {
    "a.txt": b"1, 2, 0x3\n#define INA 7\n",
    "b.txt": b"@LB INA, LB\n#include \"a.txt\"\n",
}


def seeds():
    """Every script of the fuzz corpus and of the workloads, as bytes."""
    out = []
    corpus = os.path.join(ROOT, "fuzz", "corpus", "conversion")
    for dirpath, _, names in os.walk(corpus):
        for n in sorted(names):
            out.append(open(os.path.join(dirpath, n), "rb").read())
    work = os.path.join(ROOT, "build-bench", "work")
    for dirpath, _, names in os.walk(work):
        if "0.25" in dirpath and "main.txt" in names:
            text = open(os.path.join(dirpath, "main.txt"), "rb").read()
            lines = text.split(b"\n")
            for start in range(0, min(len(lines), 400), 40):
                out.append(b"\n".join(lines[start:start + 40]) + b"\n")
    return out


def mutate(rng, data):
    """A few random edits of data."""
    data = bytearray(data)
    # Half the scripts get one edit only, so that many still convert.
    for _ in range(1 if rng.random() < 0.5 else rng.randint(2, 6)):
        k = rng.randrange(7)
        at = rng.randint(0, len(data))
        if k == 0 and data:  # flip one byte
            data[min(at, len(data) - 1)] = rng.randrange(256)
        elif k == 1:  # drop a piece in
            data[at:at] = rng.choice(PIECES)
        elif k == 2 and data:  # cut a span
            data[at:at + rng.randint(1, 20)] = b""
        elif k == 3:  # copy a span elsewhere
            span = bytes(data[at:at + rng.randint(1, 60)])
            to = rng.randint(0, len(data))
            data[to:to] = span
        elif k == 4:  # several pieces in a row
            data[at:at] = b" ".join(rng.choice(PIECES) for _ in range(rng.randint(2, 8)))
        elif k == 5:  # swap two lines
            lines = bytes(data).split(b"\n")
            if len(lines) > 1:
                i, j = rng.randrange(len(lines)), rng.randrange(len(lines))
                lines[i], lines[j] = lines[j], lines[i]
                data = bytearray(b"\n".join(lines))
        else:  # a long line
            data[at:at] = b"1," * rng.randint(100, 700)
    return bytes(data)


def run(binary, folder, form):
    for n in ("out.bin",):
        p = os.path.join(folder, n)
        if os.path.exists(p):
            os.remove(p)
    # By its absolute path: builds that make a relative script path absolute
    # and builds that don't then name its files alike in their messages.
    proc = subprocess.run([binary, "-l", "-o", "out.bin"] + form + [os.path.join(folder, "main.txt")],
                          cwd=folder, capture_output=True, timeout=30)
    p = os.path.join(folder, "out.bin")
    image = open(p, "rb").read() if os.path.exists(p) else None
    return proc.returncode, proc.stdout, proc.stderr, image


# What the diagnostics' work changed on purpose in standard error, in the
# English texts: the warnings (with their source line and caret in the gnu
# form), the "In file included from" lines before a diagnostic, and the
# text of an #include not found, which now names the paths tried.
WARNING = re.compile(rb"^.*(: warning: |\(\d+\):warning: |: warning WL\d+: )")
CHAIN = re.compile(rb"^(In file included from |                 from )")
NOT_FOUND = re.compile(rb"the included file can't be found(: tried .* \(an #include name is looked "
                       rb"for relative to the main script's folder(, then in each -I folder)?\)| or "
                       rb"read)")


def intended(err):
    """err without the changes the diagnostics' work meant to make."""
    out = []
    lines = err.split(b"\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if WARNING.match(line):
            i += 1
            # In the gnu form a warning with a column shows its line and a caret.
            if i + 1 < len(lines) and lines[i + 1].strip().endswith(b"^") and \
                    set(lines[i + 1].strip(b" \t")) <= set(b"^"):
                i += 2
            continue
        if not CHAIN.match(line):
            out.append(NOT_FOUND.sub(b"the included file can't be found", line))
        i += 1
    return b"\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--count", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default=None)
    ap.add_argument("--gnu", action="store_true", help="errors in the gnu form, with columns")
    ap.add_argument("--intended", action="store_true",
                    help="without the diagnostics' intended changes of standard error")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    base = seeds()
    work = os.path.abspath(args.work or tempfile.mkdtemp(prefix="wl_diff_"))
    folder = os.path.join(work, "case")
    os.makedirs(folder, exist_ok=True)
    for n, text in INCLUDES.items():
        open(os.path.join(folder, n), "wb").write(text)
    scripts = list(base) + [mutate(rng, rng.choice(base)) for _ in range(args.count)]
    form = ["--error-format=gnu"] if args.gnu else []
    failures = 0
    errors = 0
    for i, script in enumerate(scripts):
        open(os.path.join(folder, "main.txt"), "wb").write(script)
        a = run(args.old, folder, form)
        b = run(args.new, folder, form)
        if args.intended:
            a = (a[0], a[1], intended(a[2]), a[3])
            b = (b[0], b[1], intended(b[2]), b[3])
        if a[0] != 0:
            errors += 1
        if a != b:
            failures += 1
            if failures <= 10:
                keep = os.path.join(work, "diff%d.txt" % i)
                shutil.copy(os.path.join(folder, "main.txt"), keep)
                print("differ: %s (old %r, new %r)" % (keep, a[:3], b[:3]))
    print("%d scripts, %d ended in an error, %d differ" % (len(scripts), errors, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
