#!/usr/bin/env python3
"""Writes the benchmark's workloads: one script for wordloomc and the same
input for NASM (nasm -f bin) and GNU as (+ objcopy -O binary), with the image
all three must produce.

Every workload is built from one list of "pieces" (numbers, expressions,
strings, labels, references, defines, includes, comments) and each tool's
printer writes the pieces in its own syntax, so the three inputs say the same
thing. The generator computes the expected image itself (little-endian, as
x86 assemblers write words), which lets run.sh check every tool against it.

Values are kept within 16 bits at every step of an expression, so that
Wordloom's 32-bit arithmetic, NASM's and GNU as's 64-bit arithmetic and the
final 16-bit word agree. Where the peers' operators differ from ours the
printers translate: NASM's signed division is "//" and "%%"; GNU as gives -1
for a true comparison, so its comparisons are negated; both peers get every
binary operation in parentheses, since their precedence tables differ.

Usage: gen_workloads.py OUTDIR [--scales 0.25,0.5,1] [--seed N]
Writes OUTDIR/<workload>/<scale>/{main.txt,main.asm,main.s,expected.bin,
files.txt,info.json}.
"""
import argparse
import json
import os
import random

CAPACITY_WORDS = 0x10000
MAX_DEFINES = 2048
MAX_LABELS = 2048
MAX_PATCHES = 32768
MAX_FILES = 256  # the main script and 255 includes

# ---------------------------------------------------------------- numbers


class Num:
    """A non-negative literal in one of the script's notations."""

    def __init__(self, value, style):
        self.value = value
        self.style = style

    def wl(self):
        v, s = self.value, self.style
        if s == "hex":
            return "0x%X" % v
        if s == "hexl":
            return "0x%x" % v
        if s == "bin":
            return "0b" + format(v, "b")
        if s == "0d":
            return "0d%d" % v
        if s == "zeros":
            return "00%d" % v
        return "%d" % v

    def nasm(self):
        return self.wl()  # NASM reads 0x, 0b, 0d and leading zeros the same way

    def gas(self):
        if self.style in ("hex", "hexl", "bin"):
            return self.wl()
        return "%d" % self.value  # "0d" is a float and a leading 0 is octal there


STYLES = ["dec", "dec", "dec", "hex", "hexl", "bin", "0d", "zeros"]


def rand_num(rng, lo, hi, styles=STYLES):
    return Num(rng.randint(lo, hi), rng.choice(styles))


# ------------------------------------------------------------ expressions

BOUND = 1 << 15
# Wordloom's levels: smaller binds more tightly.
LEVEL = {"*": 1, "/": 1, "%": 1, "+": 2, "-": 2, "<<": 3, ">>": 3,
         "<": 4, ">": 4, "<=": 4, ">=": 4, "==": 5, "!=": 5,
         "&": 6, "^": 6, "|": 6, "&&": 7, "||": 8}
COMPARISONS = {"<", ">", "<=", ">=", "==", "!="}


def trunc_div(b, a):
    q = abs(b) // abs(a)
    return q if (b >= 0) == (a >= 0) else -q


def apply_binary(op, b, a):
    if op == "+": return b + a
    if op == "-": return b - a
    if op == "*": return b * a
    if op == "/": return trunc_div(b, a)
    if op == "%": return b - trunc_div(b, a) * a
    if op == "<<": return b << a
    if op == ">>": return b >> a
    if op == "&": return b & a
    if op == "^": return b ^ a
    if op == "|": return b | a
    if op == "<": return int(b < a)
    if op == ">": return int(b > a)
    if op == "<=": return int(b <= a)
    if op == ">=": return int(b >= a)
    if op == "==": return int(b == a)
    if op == "!=": return int(b != a)
    if op == "&&": return int(b != 0 and a != 0)
    if op == "||": return int(b != 0 or a != 0)
    raise ValueError(op)


class Leaf:
    def __init__(self, num):
        self.num = num
        self.value = num.value

    def wl(self, paren=False): return self.num.wl()
    def nasm(self): return self.num.nasm()
    def gas(self): return self.num.gas()


class Ref:
    """A use of a define (an expression operand that the define stands for)."""

    def __init__(self, name, value):
        self.name = name
        self.value = value

    def wl(self, paren=False): return self.name
    def nasm(self): return self.name
    def gas(self): return self.name


class Unary:
    """A chain of prefix operators, outermost first, such as "-+-" or "!!"."""

    def __init__(self, ops, child):
        self.ops = ops
        self.child = child
        v = child.value
        for op in reversed(ops):
            v = -v if op == "-" else (v if op == "+" else int(v == 0))
        self.value = v

    def _operand(self, text):
        return "(" + text + ")" if isinstance(self.child, Binary) else text

    def wl(self, paren=False):
        # "- -5" and "! !5" with a blank, "-+-5" and "-!5" without: both lex the same.
        spaced = len(self.ops) > 1 and self.ops[0] == self.ops[1]
        return (" " if spaced else "").join(self.ops) + self._operand(self.child.wl())

    def nasm(self):
        return " ".join(self.ops) + " " + self._operand(self.child.nasm())

    def gas(self):
        return " ".join(self.ops) + " " + self._operand(self.child.gas())


class Binary:
    def __init__(self, op, left, right, extra_parens):
        self.op = op
        self.left = left
        self.right = right
        self.extra = extra_parens
        self.value = apply_binary(op, left.value, right.value)

    def wl(self, paren=False):
        def side(child, right):
            text = child.wl()
            if isinstance(child, Binary):
                need = LEVEL[child.op] > LEVEL[self.op] or (right and LEVEL[child.op] == LEVEL[self.op])
                if need or child.extra:
                    return "(" + text + ")"
            return text
        return side(self.left, False) + " " + self.op + " " + side(self.right, True)

    def nasm(self):
        op = {"/": "//", "%": "%%"}.get(self.op, self.op)
        return "(" + self.left.nasm() + " " + op + " " + self.right.nasm() + ")"

    def gas(self):
        text = "(" + self.left.gas() + " " + self.op + " " + self.right.gas() + ")"
        return "(-" + text + ")" if self.op in COMPARISONS else text


UNARY_CHAINS = [["-"], ["-", "-"], ["-", "+", "-"], ["!"], ["!", "!"], ["+"],
                ["-", "-", "-"], ["-", "!"]]


def fits(v):
    return -BOUND < v < BOUND


def rand_operand(rng, operands):
    if operands and rng.random() < 0.5:
        return rng.choice(operands)
    return Leaf(rand_num(rng, 0, 999, ["dec", "dec", "dec", "hex", "bin", "0d"]))


def rand_expr(rng, depth, operands=None):
    """A random expression whose every partial value fits in 16 bits."""
    while True:
        if depth == 0:
            node = rand_operand(rng, operands)
        else:
            op = rng.choice(list(LEVEL))
            left = rand_expr(rng, depth - 1 if rng.random() < 0.7 else 0, operands)
            right = rand_expr(rng, depth - 1 if rng.random() < 0.5 else 0, operands)
            if op in ("/", "%") and right.value == 0:
                continue
            if op in ("<<", ">>"):
                right = Leaf(Num(rng.randint(0, 7), "dec"))
                if op == ">>" and left.value < 0:
                    continue  # NASM shifts right logically
            node = Binary(op, left, right, rng.random() < 0.3)
        if rng.random() < 0.25:
            node = Unary(rng.choice(UNARY_CHAINS), node)
        if fits(node.value):
            return node


# ----------------------------------------------------------------- pieces
# A script is a list of lines; a line is a list of pieces. Each piece knows
# its text for each tool and the bytes it adds to the image.

def word_bytes(v):
    v &= 0xFFFF
    return bytes([v & 0xFF, v >> 8])


class Words:
    """Data words: one statement each, comma-separated on the line."""

    def __init__(self, exprs):
        self.exprs = exprs

    def wl(self): return ", ".join(e.wl() for e in self.exprs)
    def nasm(self): return "dw " + ", ".join(e.nasm() for e in self.exprs)
    def gas(self): return ".short " + ", ".join(e.gas() for e in self.exprs)

    def image(self, labels):
        return b"".join(word_bytes(e.value) for e in self.exprs)


class Comment:
    """A comment: style is "line" (;), "slash" (//) or "block" (/* */)."""

    def __init__(self, text, style):
        self.text = text
        self.style = style

    def wl(self):
        if self.style == "line": return "; " + self.text
        if self.style == "slash": return "// " + self.text
        return "/* " + self.text + " */"

    def nasm(self): return "; " + self.text
    def gas(self): return "/* " + self.text + " */" if self.style == "block" else "# " + self.text
    def image(self, labels): return b""


class BlockComment:
    """A block comment over several lines."""

    def __init__(self, lines):
        self.lines = lines

    def wl(self): return "/* " + "\r\n   ".join(self.lines) + " */"
    def nasm(self): return "\r\n".join("; " + t for t in self.lines)
    def gas(self): return "/* " + "\r\n   ".join(self.lines) + " */"
    def image(self, labels): return b""


class StringLit:
    """A quoted string; parts are ("c", byte) or ("e", escape letter)."""

    ESCAPES = {"n": 10, "t": 9, "r": 13, "\\": 92, '"': 34, "'": 39, "a": 7}

    def __init__(self, parts, double):
        self.parts = parts
        self.double = double

    def content(self):
        out = bytearray()
        for kind, v in self.parts:
            out.append(v if kind == "c" else self.ESCAPES[v])
        return bytes(out)

    def image(self, labels):
        data = self.content() + (b"\0" if self.double else b"")
        return data + (b"\0" if len(data) % 2 else b"")

    def wl_text(self):
        q = '"' if self.double else "'"
        out = bytearray(q.encode())
        for kind, v in self.parts:
            out += bytes([v]) if kind == "c" else ("\\" + v).encode()
        return bytes(out + q.encode())

    def _padding(self):
        n = len(self.content()) + (1 if self.double else 0)
        return (1 if self.double else 0) + (n % 2)

    def nasm_text(self):
        out = bytearray(b"`")
        for kind, v in self.parts:
            if kind == "c":
                out += b"\\`" if v == 0x60 else bytes([v])
            else:
                out += ("\\" + v).encode()
        out += b"`" + b", 0" * self._padding()
        return bytes(out)

    def gas_text(self):
        out = bytearray(b'.ascii "')
        for kind, v in self.parts:
            if kind == "c":
                out += b'\\"' if v == 0x22 else bytes([v])
            elif v == "a":
                out += b"\\007"
            elif v == "'":
                out += b"'"
            else:
                out += ("\\" + v).encode()
        out += b'"'
        if self._padding():
            out += b"\r\n.byte " + b", ".join([b"0"] * self._padding())
        return bytes(out)


class Strings:
    def __init__(self, items):
        self.items = items

    def wl(self): return b", ".join(s.wl_text() for s in self.items)
    def nasm(self): return b"\r\n".join(b"db " + s.nasm_text() for s in self.items)
    def gas(self): return b"\r\n".join(s.gas_text() for s in self.items)
    def image(self, labels): return b"".join(s.image(labels) for s in self.items)


class LabelDef:
    def __init__(self, name):
        self.name = name

    def wl(self): return "@" + self.name
    def nasm(self): return self.name + ":"
    def gas(self): return self.name + ":"
    def image(self, labels): return b""


class LabelRefs:
    """References to labels: plain statements, or one param list."""

    def __init__(self, names, param):
        self.names = names
        self.param = param

    def wl(self):
        if self.param:
            return "param(" + ", ".join(self.names) + ")"
        return ", ".join(self.names)

    def nasm(self): return "dw " + ", ".join("(%s-$$)/2" % n for n in self.names)
    def gas(self): return ".short " + ", ".join("(%s-image_start)/2" % n for n in self.names)

    def image(self, labels):
        return b"".join(word_bytes(labels[n]) for n in self.names)


class Define:
    def __init__(self, name, body, value):
        self.name = name
        self.body = body  # an expression tree over earlier defines
        self.value = value

    def wl(self): return "#define " + self.name + " (" + self.body.wl() + ")"
    def nasm(self): return "%define " + self.name + " (" + self.body.nasm() + ")"
    def gas(self): return self.name + " = (" + self.body.gas() + ")"
    def image(self, labels): return b""


class Include:
    def __init__(self, stem):
        self.stem = stem

    def wl(self): return '#include "' + self.stem + '.txt"'
    def nasm(self): return '%include "' + self.stem + '.asm"'
    def gas(self): return '.include "' + self.stem + '.s"'
    def image(self, labels): return b""


# ------------------------------------------------------------------ files

class Script:
    """One file of a workload: lines of pieces, in all three syntaxes."""

    def __init__(self, stem):
        self.stem = stem
        self.lines = []

    def add(self, *pieces):
        self.lines.append(list(pieces))

    def render(self, tool):
        out = []
        for pieces in self.lines:
            texts = []
            for p in pieces:
                t = getattr(p, tool)()
                texts.append(t if isinstance(t, bytes) else t.encode("cp932"))
            if tool == "wl":
                out.append(b" ".join(texts))
            else:
                # The peers take one statement per line; a comment goes last.
                body = [t for p, t in zip(pieces, texts) if not isinstance(p, Comment)]
                notes = [t for p, t in zip(pieces, texts) if isinstance(p, Comment)]
                line = b"\r\n".join(body)
                if notes:
                    line = (line + b" " if body else b"") + b" ".join(notes)
                out.append(line)
        return b"".join(line + b"\r\n" for line in out)


class Workload:
    def __init__(self, name):
        self.name = name
        self.files = []  # Script, main first

    def script(self, stem):
        s = Script(stem)
        self.files.append(s)
        return s


def image_of(workload):
    """Lays out the image as the pieces say, following includes: a first walk
    places the labels, a second writes the bytes."""
    by_stem = {s.stem: s for s in workload.files}

    def walk(script, visit):
        for pieces in script.lines:
            for p in pieces:
                if isinstance(p, Include):
                    walk(by_stem[p.stem], visit)
                else:
                    visit(p)

    labels = {}
    position = [0]

    def place(p):
        if isinstance(p, LabelDef):
            labels[p.name] = position[0] // 2
        else:
            position[0] += len(p.image(_AnyLabel()))

    walk(workload.files[0], place)
    out = bytearray()
    walk(workload.files[0], lambda p: out.extend(p.image(labels)))
    return bytes(out)


class _AnyLabel(dict):
    """Label values while the labels are still being placed: sizes only."""

    def __getitem__(self, key):
        return 0


# ---------------------------------------------------------------- helpers

WORDS = ["init", "load", "store", "table", "sprite", "color", "offset", "flag",
         "mask", "speed", "timer", "buffer", "index", "count", "limit", "state"]
JAPANESE = ["テスト", "データ", "ラベル", "コメント", "ファイル", "サイズ", "ゲーム", "メッセージ",
            "こんにちは", "ようこそ", "さようなら", "ありがとう"]


def comment_text(rng):
    n = rng.randint(2, 6)
    words = [rng.choice(WORDS) for _ in range(n)]
    if rng.random() < 0.3:
        words.append(rng.choice(JAPANESE))
    return " ".join(words)


def rand_comment(rng):
    return Comment(comment_text(rng), rng.choice(["line", "line", "slash", "block"]))


def data_word(rng):
    if rng.random() < 0.05:
        return Unary(["-"], Leaf(rand_num(rng, 1, 32767)))
    return Leaf(rand_num(rng, 0, 0xFFFF))


def data_lines(rng, script, words, per_line=8):
    """Adds `words` data words in mixed notations, with comments."""
    left = words
    while left > 0:
        n = min(per_line, left)
        left -= n
        r = rng.random()
        if r < 0.05:
            script.add(BlockComment([comment_text(rng) for _ in range(rng.randint(2, 4))]))
        elif r < 0.10:
            script.add(Comment(comment_text(rng), "line"))
        if rng.random() < 0.6:
            script.add(Words([data_word(rng) for _ in range(n)]), rand_comment(rng))
        else:
            script.add(Words([data_word(rng) for _ in range(n)]))


def make_names(rng, count, prefixes):
    names = set()
    out = []
    while len(out) < count:
        name = "%s_%s_%d" % (rng.choice(prefixes), rng.choice(WORDS), rng.randint(0, 99999))
        if name not in names:
            names.add(name)
            out.append(name)
    return out


def make_defines(rng, count):
    """Chains of four: a number, then three defines each built on the one before."""
    names = make_names(rng, count, ["SPEED", "COLOR", "SIZE", "MODE", "BASE", "MAX"])
    defines = []
    for i, name in enumerate(names):
        k = i % 4
        if k == 0:
            body = Leaf(rand_num(rng, 0, 999))
        else:
            prev = Ref(defines[i - 1].name, defines[i - 1].value)
            root = Ref(defines[i - k].name, defines[i - k].value)
            body = [Binary("+", prev, Leaf(Num(rng.randint(1, 9), "dec")), False),
                    Binary("*", prev, Leaf(Num(2, "dec")), False),
                    Binary("-", prev, root, False)][k - 1]
        defines.append(Define(name, body, body.value))
    return defines


def define_use(rng, defines):
    d = rng.choice(defines)
    ref = Ref(d.name, d.value)
    r = rng.random()
    if r < 0.5:
        return ref
    if r < 0.8:
        return Binary("+", ref, Leaf(rand_num(rng, 0, 99, ["dec", "hex"])), False)
    d2 = rng.choice(defines)
    return Binary("-", ref, Ref(d2.name, d2.value), False)


# -------------------------------------------------------------- workloads

def w_data(rng, s):
    w = Workload("data")
    m = w.script("main")
    m.add(Comment("data: a full image of words in mixed notations", "line"))
    data_lines(rng, m, int(CAPACITY_WORDS * s))
    return w


def w_expr(rng, s):
    w = Workload("expr")
    m = w.script("main")
    m.add(Comment("expressions with parentheses and unary chains", "slash"))
    left = int(CAPACITY_WORDS * s)
    while left > 0:
        n = min(4, left)
        left -= n
        m.add(Words([rand_expr(rng, 2) for _ in range(n)]))
    return w


def label_blocks(rng, script, labels, per_label_fwd, per_label_back, extra=None):
    """Defines every label, with forward references in plain statements and
    references to labels already defined in param lists. Every reference
    becomes a backpatch."""
    n = len(labels)
    forward = [[] for _ in range(n + 1)]  # slot 0: before the first label
    for k, name in enumerate(labels):
        for _ in range(per_label_fwd):
            forward[rng.randint(0, k)].append(name)
    for slot in range(n + 1):
        if slot > 0:
            i = slot - 1
            script.add(LabelDef(labels[i]), rand_comment(rng)) if rng.random() < 0.2 \
                else script.add(LabelDef(labels[i]))
            back = [labels[rng.randint(0, i)] for _ in range(per_label_back)]
            if back:
                script.add(LabelRefs(back, True))
        refs = forward[slot]
        rng.shuffle(refs)
        for j in range(0, len(refs), 8):
            script.add(LabelRefs(refs[j:j + 8], False))
        if extra is not None and slot > 0:
            extra(slot - 1)


def w_labels(rng, s):
    w = Workload("labels")
    m = w.script("main")
    m.add(Comment("labels: half of the references forward", "line"))
    labels = make_names(rng, int(MAX_LABELS * s), ["loop", "entry", "table", "jump", "data"])
    per = MAX_PATCHES // MAX_LABELS // 2  # 8 forward and 8 backward per label
    label_blocks(rng, m, labels, per, per)
    return w


def w_defines(rng, s):
    w = Workload("defines")
    m = w.script("main")
    m.add(Comment("defines: chains of four, used often", "line"))
    defines = make_defines(rng, int(MAX_DEFINES * s))
    for d in defines:
        m.add(d)
    uses = int(32768 * s)
    while uses > 0:
        n = min(8, uses)
        uses -= n
        m.add(Words([define_use(rng, defines) for _ in range(n)]))
    return w


def rand_string(rng):
    parts = []
    length = rng.randint(4, 100)
    while len(parts) < length:
        r = rng.random()
        if r < 0.06:
            parts.append(("e", rng.choice(["n", "t", "r", "\\", '"', "'", "a"])))
        elif r < 0.16 and len(parts) < length - 3:
            for b in rng.choice(JAPANESE).encode("cp932"):
                parts.append(("c", b))
        else:
            c = rng.randint(0x20, 0x7E)
            if c in (0x22, 0x27, 0x5C):
                c = 0x20
            parts.append(("c", c))
    return StringLit(parts[:120], rng.random() < 0.5)


def w_strings(rng, s):
    w = Workload("strings")
    m = w.script("main")
    m.add(Comment("strings in both quotes, with escapes", "line"))
    budget = int(2 * CAPACITY_WORDS * s)
    size = 0
    while True:
        items = [rand_string(rng) for _ in range(rng.randint(1, 3))]
        add = sum(len(i.image({})) for i in items)
        if size + add > budget:
            break
        size += add
        m.add(Strings(items))
    return w


def w_includes(rng, s):
    w = Workload("includes")
    m = w.script("main")
    m.add(Comment("includes: groups of small files", "line"))
    files = int((MAX_FILES - 1) * s)
    words_each = CAPACITY_WORDS * s / (files + 1)
    groups = (files + 16) // 17
    leaves = files - groups
    made = 0
    data_lines(rng, m, int(words_each))
    for g in range(groups):
        stem = "inc/group_%02d" % g
        m.add(Include(stem), Comment("group %d" % g, "line"))
        gs = w.script(stem)
        data_lines(rng, gs, int(words_each) // 2)
        share = leaves // groups + (1 if g < leaves % groups else 0)
        for _ in range(share):
            leaf = "inc/part_%03d" % made
            made += 1
            gs.add(Include(leaf))
            ls = w.script(leaf)
            ls.add(Comment("part %d" % made, "line"))
            data_lines(rng, ls, int(words_each))
        data_lines(rng, gs, int(words_each) - int(words_each) // 2)
    return w


def w_worst(rng, s):
    """Every table full at once: 2048 defines, 2048 labels, 32768 backpatches
    and a full image."""
    w = Workload("worst")
    m = w.script("main")
    m.add(Comment("every table full at once", "line"))
    defines = make_defines(rng, int(MAX_DEFINES * s))
    for d in defines:
        m.add(d)
    labels = make_names(rng, int(MAX_LABELS * s), ["loop", "entry", "table", "jump", "data"])
    per = MAX_PATCHES // MAX_LABELS // 2
    words_per_label = CAPACITY_WORDS // MAX_LABELS - 2 * per  # the rest of the image

    def extra(i):
        m.add(Words([define_use(rng, defines) for _ in range(words_per_label // 2)]))
        m.add(Words([data_word(rng) for _ in range(words_per_label - words_per_label // 2)]),
              rand_comment(rng))

    label_blocks(rng, m, labels, per, per, extra)
    return w


WORKLOADS = [("data", w_data), ("expr", w_expr), ("labels", w_labels),
             ("defines", w_defines), ("strings", w_strings), ("includes", w_includes),
             ("worst", w_worst)]


def count_tables(w):
    counts = {"defines": 0, "labels": 0, "patches": 0, "files": len(w.files)}
    by_stem = {s.stem: s for s in w.files}
    defined = set()

    def walk(script):
        for pieces in script.lines:
            for p in pieces:
                if isinstance(p, Define):
                    counts["defines"] += 1
                elif isinstance(p, LabelDef):
                    counts["labels"] += 1
                    defined.add(p.name)
                elif isinstance(p, LabelRefs):
                    for n in p.names:
                        if p.param or n not in defined:
                            counts["patches"] += 1
                elif isinstance(p, Include):
                    walk(by_stem[p.stem])
    walk(w.files[0])
    return counts


def write_workload(w, folder):
    os.makedirs(folder, exist_ok=True)
    paths = []
    for script in w.files:
        for tool, ext in (("wl", "txt"), ("nasm", "asm"), ("gas", "s")):
            path = os.path.join(folder, script.stem + "." + ext)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            data = script.render(tool)
            if tool == "gas" and script.stem == "main":
                data = b"image_start:\r\n" + data
            with open(path, "wb") as f:
                f.write(data)
        paths.append(script.stem + ".txt")
    image = image_of(w)
    with open(os.path.join(folder, "expected.bin"), "wb") as f:
        f.write(image)
    with open(os.path.join(folder, "files.txt"), "w") as f:
        f.write("\n".join(paths) + "\n")
    info = {"name": w.name, "image_bytes": len(image),
            "script_bytes": sum(os.path.getsize(os.path.join(folder, p)) for p in paths)}
    info.update(count_tables(w))
    with open(os.path.join(folder, "info.json"), "w") as f:
        json.dump(info, f)
    return info


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outdir")
    ap.add_argument("--scales", default="0.25,0.5,1")
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    for name, make in WORKLOADS:
        if only and name not in only:
            continue
        for scale in args.scales.split(","):
            rng = random.Random("%s/%s/%d" % (name, scale, args.seed))
            w = make(rng, float(scale))
            info = write_workload(w, os.path.join(args.outdir, name, scale))
            print("%-9s %-5s %8d script bytes  %7d image bytes  %4d defines  %4d labels"
                  "  %5d patches  %3d files" % (name, scale, info["script_bytes"],
                                                 info["image_bytes"], info["defines"],
                                                 info["labels"], info["patches"],
                                                 info["files"]))


if __name__ == "__main__":
    main()
