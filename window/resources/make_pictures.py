#!/usr/bin/env python3
"""Writes the window's pictures as XPM text: the two button glyphs (32x16, two
16x16 frames on olive) and the 32x32 program icon, all in at most 16 colours.
Run it from this folder after changing a picture; the output is committed."""

OLIVE, BLACK, RED, GREY, WHITE = "#808000", "#000000", "#FF0000", "#808080", "#FFFFFF"


def arrow_up():
    """Cells of an arrow pointing up in a 16x16 frame: head rows 2-8, shaft 9-13."""
    cells = set()
    for row in range(2, 9):
        half = row - 1                      # 1 at the tip to 7 at the base of the head
        cells |= {(row, col) for col in range(8 - half, 8 + half)}
    for row in range(9, 14):
        cells |= {(row, col) for col in range(5, 11)}
    return cells


def outline(cells):
    def outside(r, c):
        return (r, c) not in cells
    return {(r, c) for (r, c) in cells
            if outside(r - 1, c) or outside(r + 1, c) or outside(r, c - 1) or outside(r, c + 1)}


def glyph(cells):
    """Left frame: red arrow, black outline. Right frame: the outline in dark grey
    over a white copy one pixel down and right, olive inside."""
    edge = outline(cells)
    left = [[OLIVE] * 16 for _ in range(16)]
    right = [[OLIVE] * 16 for _ in range(16)]
    for r, c in cells:
        left[r][c] = BLACK if (r, c) in edge else RED
    for r, c in edge:
        if r + 1 < 16 and c + 1 < 16:
            right[r + 1][c + 1] = WHITE
    for r, c in edge:
        right[r][c] = GREY
    return [left[r] + right[r] for r in range(16)]


def icon():
    """A clock face: white dial, black rim and hands, red ticks, on transparency."""
    size, centre = 32, 15.5
    NONE, NAVY = "None", "#000080"
    image = [[NONE] * size for _ in range(size)]
    for r in range(size):
        for c in range(size):
            d = ((r - centre) ** 2 + (c - centre) ** 2) ** 0.5
            if d <= 13:
                image[r][c] = WHITE
            elif d <= 15.5:
                image[r][c] = BLACK
    for r, c in [(4, 15), (4, 16), (27, 15), (27, 16), (15, 4), (16, 4), (15, 27), (16, 27)]:
        image[r][c] = RED
    for r in range(7, 17):                 # minute hand, to twelve
        image[r][15] = image[r][16] = NAVY
    for c in range(16, 23):                # hour hand, to three
        image[15][c] = image[16][c] = BLACK
    return image


def xpm(name, rows):
    colours = sorted({p for row in rows for p in row})
    assert len(colours) <= 16, name
    keys = "abcdefghijklmnop"
    key = {colour: keys[i] for i, colour in enumerate(colours)}
    lines = [f'"{len(rows[0])} {len(rows)} {len(colours)} 1",']
    lines += [f'"{key[c]} c {c}",' for c in colours]
    lines += ['"' + "".join(key[p] for p in row) + '",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    return "/* XPM */\nstatic const char *const " + name + "[] = {\n" + "\n".join(lines) + "\n};\n"


up = glyph(arrow_up())
down_left = [row[:16] for row in reversed(up)]
down_right = [row[16:] for row in reversed(up)]
down = [down_left[r] + down_right[r] for r in range(16)]

for file, name, rows in [("ArrowUp.xpm", "ArrowUp", up), ("ArrowDown.xpm", "ArrowDown", down),
                         ("MAINICON.xpm", "MAINICON", icon())]:
    with open(file, "w") as out:
        out.write(xpm(name, rows))
