#!/usr/bin/env python3
"""Compares the frames of two runs of `sumlet-screenshots --frames` (or any two folders of BMP files), picture by
picture: prints each name with "same" or the number of pixels that differ and where they lie.
Exits 1 when any picture differs or is missing from one side.

Usage: compare-frames.py BEFORE_DIR AFTER_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bmp2png import read_bmp  # noqa: E402


def compare(before, after):
    w1, h1, rows1 = read_bmp(before)
    w2, h2, rows2 = read_bmp(after)
    if (w1, h1) != (w2, h2):
        return f"size {w1}x{h1} against {w2}x{h2}"
    count = 0
    box = None
    for y, (a, b) in enumerate(zip(rows1, rows2)):
        if a == b:
            continue
        for x in range(w1):
            if a[4 * x:4 * x + 4] != b[4 * x:4 * x + 4]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), box[1], max(box[2], x), y)
    if count == 0:
        return None
    return f"{count} pixels differ within ({box[0]},{box[1]})-({box[2]},{box[3]})"


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    names = sorted(set(os.listdir(argv[1])) | set(os.listdir(argv[2])))
    differ = False
    for name in (n for n in names if n.endswith(".bmp")):
        before, after = os.path.join(argv[1], name), os.path.join(argv[2], name)
        if not (os.path.exists(before) and os.path.exists(after)):
            print(f"{name}: only in {argv[1] if os.path.exists(before) else argv[2]}")
            differ = True
            continue
        result = compare(before, after)
        print(f"{name}: {result or 'same'}")
        differ = differ or result is not None
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
