#!/usr/bin/env python3
"""Converts artgen's BMP output to PNG for looking at it: preview.py in.bmp out.png [zoom] [backdrop]

The picture is laid over a flat backdrop (hex RRGGBB, default a mid grey) so that its
transparency shows, and enlarged by a whole factor with nearest sampling. Standard library only.
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bpp, compression = struct.unpack_from("<iiHHI", data, 18)
    if bpp not in (24, 32):
        raise SystemExit(f"{path}: {bpp}-bit BMPs are not handled")
    masks = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    if bpp == 32 and compression == 3:
        masks = struct.unpack_from("<IIII", data, 54)
    stride = (width * bpp // 8 + 3) & ~3
    bottom_up = height > 0
    height = abs(height)
    pixels = []
    for row in range(height):
        y = height - 1 - row if bottom_up else row
        line = data[offset + y * stride: offset + y * stride + stride]
        out = []
        for x in range(width):
            if bpp == 24:
                b, g, r = line[x * 3: x * 3 + 3]
                out.append((r, g, b, 255))
            else:
                value, = struct.unpack_from("<I", line, x * 4)
                channels = []
                for mask in masks:
                    shift = (mask & -mask).bit_length() - 1 if mask else 0
                    channels.append((value & mask) >> shift if mask else 255)
                out.append(tuple(channels))
        pixels.append(out)
    return width, height, pixels


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    source, target = sys.argv[1], sys.argv[2]
    zoom = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    backdrop = int(sys.argv[4], 16) if len(sys.argv) > 4 else 0x808080
    br, bg, bb = backdrop >> 16, (backdrop >> 8) & 0xFF, backdrop & 0xFF
    width, height, pixels = read_bmp(source)
    rows = []
    for line in pixels:
        row = []
        for r, g, b, a in line:
            mixed = [(c * a + k * (255 - a)) // 255 for c, k in ((r, br), (g, bg), (b, bb))]
            row.extend(mixed * zoom)
        rows.extend([row] * zoom)
    write_png(target, width * zoom, height * zoom, rows)


if __name__ == "__main__":
    main()
