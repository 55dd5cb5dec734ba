#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon (.ico) file, each size stored as PNG.

    tools/pack_ico.py OUT.ico IN-16.png IN-32.png ...

Windows Vista and later read PNG-compressed icon entries, so the rendered sizes go in as
they are, without a converter."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    pictures = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit(f"{name}: an icon entry is at most 256 x 256")
        pictures.append((width, height, data))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for width, height, data in pictures:
        # 256 is written as 0; colour count 0 and 32 bits a pixel for true-colour PNGs.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + entries + b"".join(data for _, _, data in pictures))


if __name__ == "__main__":
    main()
