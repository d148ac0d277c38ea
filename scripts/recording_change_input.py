#!/usr/bin/env python3
"""Changes one input of a recording, to show that a replay finds where it departs.

usage: recording_change_input.py SRC DST FROM_FRAME [MIN_ABS]

The first axis value at or after frame FROM_FRAME whose size is at least MIN_ABS (any value
but zero when MIN_ABS is 0) is halved and the recording written to DST. Prints the second of
play the change falls in (frames of 1/64 s, seconds counted from 1); exits 1 when no axis value
qualifies.
"""
import struct
import sys


def main():
    src, dst, start = sys.argv[1], sys.argv[2], int(sys.argv[3])
    least = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    lines = open(src).read().split("\n")
    frame = -1
    for n, line in enumerate(lines):
        if not line.startswith("f "):
            continue
        frame += 1
        if frame < start:
            continue
        words = line.split(" ")
        for k, w in enumerate(words):
            if w.startswith("a") and "=" in w:
                name, values = w.split("=")
                v, raw = values.split(",")
                f = struct.unpack(">f", bytes.fromhex(v))[0]
                if f == 0 or abs(f) < least:
                    continue
                words[k] = name + "=" + struct.pack(">f", f / 2).hex() + "," + raw
                lines[n] = " ".join(words)
                open(dst, "w").write("\n".join(lines))
                print(frame // 64 + 1)
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
