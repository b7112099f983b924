#!/usr/bin/env python3
"""Writes the browser's busy animation, res/Busy.avi: 20 x 20 pixels, eight
frames of eight dots on a ring with a bright head and a fading tail turning
clockwise, uncompressed 8-bit frames at 100 ms each.

    python3 res/tools/make_busy_avi.py [output] [--seeds folder]

--seeds also writes small clips for the AVI reader's fuzz target: the busy
clip, a 24-bit one, an RLE8 one and a cut-off one."""
import math
import os
import struct
import sys

SIZE = 20
FRAMES = 8
FACE = (192, 192, 192)  # the classic button face behind the dots
# From the head back along the tail: dark blue fading into the face.
SHADES = [(0, 0, 128), (48, 48, 160), (96, 96, 176), (144, 144, 184)]


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, body):
    return chunk(b"LIST", kind + body)


def avi(width, height, bpp, frames, palette=None, compression=0, usec=100000):
    """frames: the bytes of each frame as stored (bottom row first)."""
    avih = struct.pack("<IIIIIIIIII4I", usec, 0, 0, 0x10, len(frames), 0, 1,
                       max(len(f) for f in frames), width, height, 0, 0, 0, 0)
    strh = b"vids" + b"DIB " + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1,
                                           1000000 // usec, 0, len(frames),
                                           max(len(f) for f in frames), 0xFFFFFFFF, 0,
                                           0, 0, width, height)
    colours = len(palette) if palette else 0
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression,
                       0, 0, 0, colours, 0)
    for r, g, b in palette or []:
        strf += bytes((b, g, r, 0))
    hdrl = riff_list(b"hdrl", chunk(b"avih", avih) +
                     riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi_body = b""
    index = b""
    for f in frames:
        index += b"00db" + struct.pack("<III", 0x10, 4 + len(movi_body), len(f))
        movi_body += chunk(b"00db", f)
    body = b"AVI " + hdrl + riff_list(b"movi", movi_body) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def busy():
    palette = [FACE] + SHADES + [(0, 0, 0)] * (256 - 1 - len(SHADES))
    stride = (SIZE + 3) // 4 * 4
    centre = (SIZE - 1) / 2.0
    frames = []
    for n in range(FRAMES):
        rows = [[0] * stride for _ in range(SIZE)]  # top row first
        for dot in range(8):
            age = (n - dot) % 8  # 0: the head
            if age >= len(SHADES):
                continue
            angle = 2 * math.pi * dot / 8 - math.pi / 2
            cx = centre + 6.5 * math.cos(angle)
            cy = centre + 6.5 * math.sin(angle)
            for y in range(SIZE):
                for x in range(SIZE):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= 2.3:
                        rows[y][x] = 1 + age
        frames.append(b"".join(bytes(r) for r in reversed(rows)))
    return avi(SIZE, SIZE, 8, frames, palette)


def seeds(folder):
    os.makedirs(folder, exist_ok=True)
    clip = busy()
    rgb = avi(2, 2, 24, [bytes([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])] * 2)
    rle_frame = bytes([2, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1])
    rle = avi(2, 2, 8, [rle_frame, bytes([0, 2, 1, 0, 1, 1, 0, 1])], [(0, 0, 0), (255, 0, 0), (0, 255, 0)], 1)
    for name, data in (("busy.avi", clip), ("rgb24.avi", rgb), ("rle8.avi", rle),
                       ("cut.avi", clip[: len(clip) // 2])):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main(argv):
    out = "Busy.avi"
    args = list(argv)
    if "--seeds" in args:
        i = args.index("--seeds")
        seeds(args[i + 1])
        del args[i:i + 2]
    if args:
        out = args[0]
    with open(out, "wb") as f:
        f.write(busy())


if __name__ == "__main__":
    main(sys.argv[1:])
