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
    """A sofa or an armchair in the box W x H x D: a base on short feet, seat cushions, a back, two rounded arms."""
    fabric = c.material(name + 'Fabric', c.rgb(fabric_col), rough=0.95)
    cushion = c.material(name + 'Cushion', c.rgb(cushion_col), rough=0.95)
    feet = c.material('Feet', c.rgb('#4a3020'), rough=0.6)
    arm_w, foot = 0.16 * min(W, 6.0) if seats > 1 else 0.18 * W, 0.08 * H
    base_h = 0.3 * H
    parts = []
    for x in (-W / 2 + 0.25, W / 2 - 0.25):
        for z in (-D / 2 + 0.25, D / 2 - 0.25):
            parts.append(c.box((x, foot / 2, z), (0.25, foot, 0.25), feet))
    parts.append(c.box((0, foot + base_h / 2, 0), (W - 0.06, base_h, D), fabric))
    inner = W - 2 * arm_w
    back_d = 0.22 * D
    cush_h = 0.12 * H
    for k in range(seats):
        x = -inner / 2 + inner * (k + 0.5) / seats
        parts.append(c.box((x, foot + base_h + cush_h / 2, back_d / 2 + 0.02), (inner / seats - 0.06, cush_h,
                                                                               D - back_d - 0.06), cushion))
        parts.append(c.box((x, foot + base_h + cush_h + 0.2 * H, -D / 2 + back_d + 0.15 * D / 2),
                           (inner / seats - 0.06, 0.38 * H, 0.15 * D), cushion, rot=(-8, 0, 0)))
    parts.append(c.box((0, (foot + base_h + H) / 2, -D / 2 + back_d / 2), (W - 0.06, H - foot - base_h, back_d),
                       fabric))
    arm_top = foot + base_h + 0.3 * H
    for x in (-W / 2 + arm_w / 2, W / 2 - arm_w / 2):
        parts.append(c.box((x, (foot + base_h + arm_top) / 2, 0), (arm_w, arm_top - foot - base_h, D - 0.02), fabric))
        parts.append(c.cylinder((x, arm_top, 0.0), arm_w / 2, D - 0.02, fabric, segs=8, rot=(90, 0, 0)))
    return parts


def sofa():
    c.save('kit/Sofa', seat('Sofa', 8.0, 3.0, 3.2, '#3d7a86', '#5b9aa5', 3), 'Sofa')


def armchair():
    c.save('kit/Armchair', seat('Armchair', 3.5, 3.0, 3.5, '#b9832f', '#d6a24c', 1), 'Armchair')


def bookshelf():
    w = c.material('ShelfWood', c.rgb('#8a5a34'), rough=0.7)
    red = c.material('BookRed', c.rgb('#b8383a'), rough=0.7)
    blue = c.material('BookBlue', c.rgb('#2f5d9a'), rough=0.7)
    green = c.material('BookGreen', c.rgb('#4d8a4a'), rough=0.7)
    W, H, D, t = 6.0, 8.0, 1.6, 0.2
    parts = [c.box((-W / 2 + t / 2, H / 2, 0), (t, H, D), w), c.box((W / 2 - t / 2, H / 2, 0), (t, H, D), w),
             c.box((0, H / 2, -D / 2 + 0.1), (W - 2 * t, H, 0.2), w)]
    levels = [0.0, 1.6, 3.2, 4.8, 6.4, H - t]
    for y in levels:
        parts.append(c.box((0, y + t / 2, 0), (W - 2 * t, t, D), w))
    cols = [red, blue, green]
    # Books of different widths and heights on the four lower shelves; a gap and a leaning book here and there.
    for s, y in enumerate(levels[:4]):
        x = -W / 2 + t + 0.15
        k = 0
        while True:
            bw = 0.3 + 0.15 * ((k * 7 + s * 3) % 4) / 3
            bh = 1.0 + 0.35 * ((k * 5 + s) % 3) / 2
            if x + bw > W / 2 - t - 0.2:
                break
            if (k + s) % 5 == 4:
                x += 0.35
            elif x + bw <= W / 2 - t - 0.2:
                parts.append(c.box((x + bw / 2, y + t + bh / 2, 0.1), (bw, bh, D - 0.4), cols[(k + s) % 3]))
            x += bw + 0.05
            k += 1
    c.save('kit/Bookshelf', parts, 'Bookshelf')


def floor_lamp():
    base = c.material('LampMetal', c.rgb('#3b3b3f'), rough=0.35, metal=0.7)
    shade = c.material('LampShade', c.rgb('#f5e6bd'), rough=0.9, emissive=(0.35, 0.3, 0.18), double=True)
    # A heavy round foot (its collider), a thin pole, a wide shade far above the mouse.
    parts = [c.lathe([[(0.0, 0.0), (0.6, 0.0)], [(0.6, 0.0), (0.5, 0.25)], [(0.5, 0.25), (0.0, 0.3)]], 12, base),
             c.cylinder((0, 3.1, 0), 0.06, 5.6, base, segs=6, caps=False)]
    parts.append(c.lathe([(1.1, 5.4), (0.7, 7.1)], 12, shade))
    parts.append(c.cylinder((0, 5.7, 0), 0.15, 0.4, shade, segs=6))
    c.save('kit/FloorLamp', parts, 'FloorLamp')


def potted_plant():
    pot = c.material('Terracotta', c.rgb('#c0663e'), rough=0.8)
    soil = c.material('Soil', c.rgb('#3d2a1c'), rough=1.0)
    leaf = c.material('PlantLeaf', c.rgb('#3e8f3a'), rough=0.7, double=True)
    parts = [c.lathe([[(0.0, 0.0), (0.55, 0.0)], [(0.55, 0.0), (0.72, 1.1)], [(0.72, 1.1), (0.8, 1.14), (0.8, 1.3)],
                      [(0.8, 1.3), (0.7, 1.3)]], 12, pot),
             c.lathe([(0.71, 1.2), (0.0, 1.2)], 12, soil)]
    # Leaves: long pointed blades arching out and up from the middle, opposite ones alike so the plant stays
    # centred, none reaching past the box of 3.2 across that its collider takes.
    for k in range(8):
        a = 2 * math.pi * k / 8 + 0.2
        d = V((math.sin(a), 0, math.cos(a)))
        tilt = 0.3 + 0.3 * (k % 2)
        length = 2.15 - 0.35 * (k % 2)
        root = V((0, 1.2, 0)) + d * 0.08
        mid = root + (d * math.sin(tilt) + V((0, math.cos(tilt), 0))) * length * 0.55
        tip = root + (d * math.sin(tilt * 1.7) + V((0, math.cos(tilt * 1.7), 0))) * length
        side = V((d.z, 0, -d.x)) * 0.22
        n = (mid - root).cross(side).normalized()
        blade = c.Part([root, mid + side, tip, mid - side], [n] * 4, None, [(0, 1, 2), (0, 2, 3)], leaf)
        blade.bend(lambda q: V((q.x * min(1.0, 1.2 / max(math.hypot(q.x, q.z), 1e-6)), min(q.y, 3.3),
                                q.z * min(1.0, 1.2 / max(math.hypot(q.x, q.z), 1e-6)))))
        parts.append(blade)
    c.save('kit/PottedPlant', parts, 'PottedPlant')


def toy_block():
    w = c.material('BlockWood', c.rgb('#e8c88a'), rough=0.7)
    red = c.material('BlockRed', c.rgb('#d83a32'), rough=0.6)
    blue = c.material('BlockBlue', c.rgb('#2f6fd0'), rough=0.6)
    s = 1.0
    parts = [c.box((0, s / 2, 0), (s, s, s), w)]
    # A raised coloured panel on each side and on top, in turn red and blue.
    for k, (n, rot) in enumerate((((0, 0, 1), (0, 0, 0)), ((1, 0, 0), (0, 90, 0)), ((0, 0, -1), (0, 180, 0)),
                                  ((-1, 0, 0), (0, 270, 0)))):
        parts.append(c.box((n[0] * (s / 2 - 0.02), s / 2, n[2] * (s / 2 - 0.02)), (0.6, 0.6, 0.06),
                           red if k % 2 == 0 else blue, rot=rot))
    parts.append(c.box((0, s - 0.02, 0), (0.6, 0.06, 0.6), blue))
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
    # Made 1.32 x 1.1 x 2.4; the kit's car is 0.9 x 0.8 x 1.6.
    for p in parts:
        p.xform(c.T(scale=(0.9 / 1.32, 0.8 / 1.1, 1.6 / 2.4)))
    c.save('kit/ToyCar', parts, 'ToyCar')


if __name__ == '__main__':
    c.run({'kit/Sofa': sofa, 'kit/Bookshelf': bookshelf, 'kit/Armchair': armchair, 'kit/FloorLamp': floor_lamp,
           'kit/PottedPlant': potted_plant, 'kit/ToyBlock': toy_block, 'kit/ToyCar': toy_car})
