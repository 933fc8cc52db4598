# Living room pieces of the house kit: a sofa, a bookshelf, an armchair, a floor lamp, a potted plant, a toy block
# and a toy car. Each stands in the box listed in check_models.py KIT and README.md, centred on x = z = 0, its
# front (the side one sits or looks at) to +Z.
#
#   blender --background --python assets/models/src/living.py -- [kit/Sofa] [kit/Bookshelf] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def seat(name, W, H, D, fabric_col, cushion_col, seats):
    """A sofa or an armchair: a base on short feet, seat cushions, a back, two rounded arms."""
    fabric = c.material(name + 'Fabric', c.rgb(fabric_col), rough=0.95)
    cushion = c.material(name + 'Cushion', c.rgb(cushion_col), rough=0.95)
    feet = c.material('Feet', c.rgb('#4a3020'), rough=0.6)
    arm_w, foot = 1.0, 0.5
    parts = []
    for x in (-W / 2 + 0.4, W / 2 - 0.4):
        for z in (-D / 2 + 0.4, D / 2 - 0.4):
            parts.append(c.box((x, foot / 2, z), (0.4, foot, 0.4), feet))
    parts.append(c.box((0, foot + 0.9, 0), (W - 0.1, 1.8, D), fabric))
    inner = W - 2 * arm_w
    for k in range(seats):
        x = -inner / 2 + inner * (k + 0.5) / seats
        parts.append(c.box((x, foot + 2.15, 0.45), (inner / seats - 0.1, 0.7, D - 1.6), cushion))
        parts.append(c.box((x, foot + 3.3, -D / 2 + 1.0), (inner / seats - 0.1, 2.4, 0.9), cushion, rot=(-8, 0, 0)))
    parts.append(c.box((0, (H + foot) / 2 + 0.6, -D / 2 + 0.35), (W - 0.1, H - foot - 1.2, 0.7), fabric))
    for x in (-W / 2 + arm_w / 2, W / 2 - arm_w / 2):
        parts.append(c.box((x, foot + 1.9, 0), (arm_w, 1.9, D - 0.1), fabric))
        parts.append(c.cylinder((x, foot + 2.85, 0), arm_w / 2, D - 0.1, fabric, segs=8, rot=(90, 0, 0)))
    return parts


def sofa():
    c.save('kit/Sofa', seat('Sofa', 14.0, 6.5, 6.0, '#3d7a86', '#5b9aa5', 3), 'Sofa')


def armchair():
    c.save('kit/Armchair', seat('Armchair', 6.5, 6.5, 6.0, '#b9832f', '#d6a24c', 1), 'Armchair')


def bookshelf():
    w = c.material('ShelfWood', c.rgb('#8a5a34'), rough=0.7)
    red = c.material('BookRed', c.rgb('#b8383a'), rough=0.7)
    blue = c.material('BookBlue', c.rgb('#2f5d9a'), rough=0.7)
    green = c.material('BookGreen', c.rgb('#4d8a4a'), rough=0.7)
    W, H, D, t = 7.0, 14.0, 2.5, 0.3
    parts = [c.box((-W / 2 + t / 2, H / 2, 0), (t, H, D), w), c.box((W / 2 - t / 2, H / 2, 0), (t, H, D), w),
             c.box((0, H / 2, -D / 2 + 0.1), (W - 2 * t, H, 0.2), w)]
    levels = [0.0, 2.8, 5.6, 8.4, 11.2, H - t]
    for y in levels:
        parts.append(c.box((0, y + t / 2, 0), (W - 2 * t, t, D), w))
    cols = [red, blue, green]
    # Books of different widths and heights on the four lower shelves; a gap and a leaning book here and there.
    for s, y in enumerate(levels[:4]):
        x = -W / 2 + t + 0.15
        k = 0
        while True:
            bw = 0.45 + 0.2 * ((k * 7 + s * 3) % 4) / 3
            bh = 1.7 + 0.6 * ((k * 5 + s) % 3) / 2
            if x + bw > W / 2 - t - 0.2:
                break
            if (k + s) % 5 == 4:
                x += 0.5
            elif x + bw <= W / 2 - t - 0.2:
                parts.append(c.box((x + bw / 2, y + t + bh / 2, 0.1), (bw, bh, D - 0.5), cols[(k + s) % 3]))
            x += bw + 0.05
            k += 1
    c.save('kit/Bookshelf', parts, 'Bookshelf')


def floor_lamp():
    base = c.material('LampMetal', c.rgb('#3b3b3f'), rough=0.35, metal=0.7)
    shade = c.material('LampShade', c.rgb('#f5e6bd'), rough=0.9, emissive=(0.35, 0.3, 0.18), double=True)
    parts = [c.lathe([[(0.0, 0.25), (1.0, 0.2)], [(1.0, 0.2), (1.1, 0.0)], [(1.1, 0.0), (0.0, 0.0)]], 12, base),
             c.cylinder((0, 5.2, 0), 0.1, 10.0, base, segs=6, caps=False)]
    parts.append(c.lathe([(1.2, 9.2), (0.75, 12.0)], 12, shade))
    parts.append(c.cylinder((0, 9.6, 0), 0.25, 0.6, shade, segs=6))
    c.save('kit/FloorLamp', parts, 'FloorLamp')


def potted_plant():
    pot = c.material('Terracotta', c.rgb('#c0663e'), rough=0.8)
    soil = c.material('Soil', c.rgb('#3d2a1c'), rough=1.0)
    leaf = c.material('PlantLeaf', c.rgb('#3e8f3a'), rough=0.7, double=True)
    parts = [c.lathe([[(0.0, 0.0), (0.9, 0.0)], [(0.9, 0.0), (1.2, 1.8)], [(1.2, 1.8), (1.3, 1.85), (1.3, 2.1)],
                      [(1.3, 2.1), (1.15, 2.1)]], 12, pot),
             c.lathe([(0.0, 1.9), (1.16, 1.9)], 12, soil)]
    # Leaves: long pointed blades arching out and up from the middle, opposite ones alike so the plant stays
    # centred, none reaching past the box of 3.2 across that its collider takes.
    for k in range(8):
        a = 2 * math.pi * k / 8 + 0.2
        d = V((math.sin(a), 0, math.cos(a)))
        tilt = 0.3 + 0.3 * (k % 2)
        length = 3.1 - 0.5 * (k % 2)
        root = V((0, 1.9, 0)) + d * 0.1
        mid = root + (d * math.sin(tilt) + V((0, math.cos(tilt), 0))) * length * 0.55
        tip = root + (d * math.sin(tilt * 1.7) + V((0, math.cos(tilt * 1.7), 0))) * length
        side = V((d.z, 0, -d.x)) * 0.3
        n = (mid - root).cross(side).normalized()
        blade = c.Part([root, mid + side, tip, mid - side], [n] * 4, None, [(0, 1, 2), (0, 2, 3)], leaf)
        blade.bend(lambda q: V((q.x * min(1.0, 1.6 / max(math.hypot(q.x, q.z), 1e-6)), min(q.y, 5.0),
                                q.z * min(1.0, 1.6 / max(math.hypot(q.x, q.z), 1e-6)))))
        parts.append(blade)
    c.save('kit/PottedPlant', parts, 'PottedPlant')


def toy_block():
    w = c.material('BlockWood', c.rgb('#e8c88a'), rough=0.7)
    red = c.material('BlockRed', c.rgb('#d83a32'), rough=0.6)
    blue = c.material('BlockBlue', c.rgb('#2f6fd0'), rough=0.6)
    s = 1.5
    parts = [c.box((0, s / 2, 0), (s, s, s), w)]
    # A raised coloured panel on each side and on top, in turn red and blue.
    for k, (n, rot) in enumerate((((0, 0, 1), (0, 0, 0)), ((1, 0, 0), (0, 90, 0)), ((0, 0, -1), (0, 180, 0)),
                                  ((-1, 0, 0), (0, 270, 0)))):
        parts.append(c.box((n[0] * (s / 2 - 0.02), s / 2, n[2] * (s / 2 - 0.02)), (0.9, 0.9, 0.06),
                           red if k % 2 == 0 else blue, rot=rot))
    parts.append(c.box((0, s - 0.02, 0), (0.9, 0.06, 0.9), blue))
    c.save('kit/ToyBlock', parts, 'ToyBlock')


def toy_car():
    paint = c.material('CarPaint', c.rgb('#e23b2e'), rough=0.3, metal=0.2)
    glass = c.material('CarGlass', c.rgb('#9cc8e8'), rough=0.1)
    tyre = c.material('Tyre', c.rgb('#1b1b1d'), rough=0.8)
    parts = [c.box((0, 0.5, 0), (1.1, 0.45, 2.4), paint),
             c.box((0, 0.9, -0.2), (0.9, 0.4, 1.1), glass),
             c.box((0, 1.08, -0.2), (0.92, 0.04, 1.0), paint)]
    for x in (-0.5, 0.5):
        for z in (-0.75, 0.75):
            parts.append(c.cylinder((x * 1.1, 0.3, z), 0.3, 0.22, tyre, segs=8, rot=(0, 0, 90)))
    c.save('kit/ToyCar', parts, 'ToyCar')


if __name__ == '__main__':
    c.run({'kit/Sofa': sofa, 'kit/Bookshelf': bookshelf, 'kit/Armchair': armchair, 'kit/FloorLamp': floor_lamp,
           'kit/PottedPlant': potted_plant, 'kit/ToyBlock': toy_block, 'kit/ToyCar': toy_car})
