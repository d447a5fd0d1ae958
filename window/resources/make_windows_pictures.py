#!/usr/bin/env python3
"""Writes the program icon MAINICON as a 16-colour 32x32 ICO on the system's
standard 16-colour palette, from the committed XPM, for the Windows resource
file (the icon the shell shows for ConvertTest.exe). The button glyphs need no
copy: the platform layer decodes the XPMs on every system. Run it from this
folder after make_pictures.py; the output is committed."""

import re
import struct

# The system's 16-colour palette; every colour of the XPMs is one of these.
PALETTE = ["#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#C0C0C0",
           "#808080", "#FF0000", "#00FF00", "#FFFF00", "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF"]


def read_xpm(path):
    """Rows of colour names ("None" for transparent), top row first."""
    strings = re.findall(r'"([^"]*)"', open(path).read())
    width, height, count, per = map(int, strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + count]:
        key, rest = line[:per], line[per:].split()
        colours[key] = rest[rest.index("c") + 1].upper().replace("NONE", "None")
    rows = strings[1 + count:1 + count + height]
    return [[colours[row[i:i + per]] for i in range(0, width * per, per)] for row in rows]


def palette_bytes():
    return b"".join(bytes([int(c[5:7], 16), int(c[3:5], 16), int(c[1:3], 16), 0]) for c in PALETTE)


def pixels_4bit(rows, none_index=0):
    """Bottom-up rows of 4-bit palette indices, each padded to 32 bits."""
    out = b""
    for row in reversed(rows):
        indices = [none_index if c == "None" else PALETTE.index(c) for c in row]
        line = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        out += line + b"\0" * (-len(line) % 4)
    return out


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def ico(rows):
    width, height = len(rows[0]), len(rows)
    colour = pixels_4bit(rows)
    mask = b""
    for row in reversed(rows):
        bits = "".join("1" if c == "None" else "0" for c in row)
        line = int(bits, 2).to_bytes(width // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    image = info_header(width, height * 2, len(colour) + len(mask)) + palette_bytes() + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


with open("MAINICON.ico", "wb") as out:
    out.write(ico(read_xpm("MAINICON.xpm")))
