#!/usr/bin/env python3
"""Prints a text as a C++ string literal of its code page 932 bytes, for
the program's Japanese texts: printable ASCII as it is, every other byte
as an octal escape, cut into pieces of at most WIDTH characters.

    tools/cp932-literal.py 'ﾌｧｲﾙが見つかりませんでした'
    tools/cp932-literal.py --width 80 'text' 'another text'

Write the readable text beside the literal, and add it to the test that
decodes the texts.
"""
import argparse


def literal(text, width):
    pieces, piece = [], ""
    for b in text.encode("cp932"):
        if b == 0x5C:
            part = "\\\\"
        elif b == 0x22:
            part = '\\"'
        elif 0x20 <= b < 0x7F:
            part = chr(b)
        else:
            part = "\\%03o" % b
        if len(piece) + len(part) > width:
            pieces.append(piece)
            piece = ""
        piece += part
    pieces.append(piece)
    return "\n".join('"%s"' % p for p in pieces)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--width", type=int, default=90)
    ap.add_argument("texts", nargs="+")
    args = ap.parse_args()
    for text in args.texts:
        print("// " + text)
        print(literal(text, args.width))


if __name__ == "__main__":
    main()
