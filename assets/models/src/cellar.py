# Cellar and shed pieces of the house kit: a cardboard box, a jam jar, a pipe running along the floor, a toolbox
# and a paint can. Each stands in the box listed in check_models.py KIT and README.md, centred on x = z = 0, its
# front to +Z.
#
#   blender --background --python assets/models/src/cellar.py -- [kit/CardboardBox] [kit/Pipe] ...
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def cardboard_box():
    card = c.material('Cardboard', c.rgb('#b9895a'), rough=0.95)
    tape = c.material('Tape', c.rgb('#d8c7a0'), rough=0.5)
    label = c.material('Label', c.rgb('#f2f0ea'), rough=0.9)
    S, H = 2.0, 2.0
    parts = [c.box((0, (H - 0.01) / 2, 0), (S, H - 0.01, S), card),
             c.box((0, H - 0.005, 0), (0.3, 0.01, S), tape),
             c.box((0, H * 0.85, S / 2 - 0.004), (0.3, H * 0.3, 0.01), tape),
             c.box((0.45, H * 0.45, S / 2 - 0.005), (0.6, 0.4, 0.01), label)]
    c.save('kit/CardboardBox', parts, 'CardboardBox')


def jar():
    jam = c.material('Jam', c.rgb('#a8192e'), rough=0.2)
    label = c.material('JarLabel', c.rgb('#f3e6c4'), rough=0.8)
    lid = c.material('JarLid', c.rgb('#d4b040'), rough=0.3, metal=0.8)
    body = c.lathe([[(0.0, 0.0), (0.45, 0.0)], [(0.45, 0.0), (0.5, 0.1), (0.5, 0.33), (0.5, 0.75), (0.5, 0.98),
                                                (0.42, 1.12), (0.4, 1.16)]], 12, jam)
    # The label: the band of the side between 0.33 and 0.75 up (profile interval 4).
    parts = c.paint(body, lambda ce, i, p: label if p.cell[i][0] == 4 else None)
    parts.append(c.cylinder((0, 1.28, 0), 0.43, 0.24, lid, segs=12))
    c.save('kit/Jar', parts, 'Jar')


def pipe():
    metal = c.material('PipeMetal', c.rgb('#7d858c'), rough=0.4, metal=0.7)
    bracket = c.material('PipeBracket', c.rgb('#4d5257'), rough=0.6, metal=0.5)
    L, R = 6.0, 0.25
    y = 0.45
    # A pipe run along x just above the floor, on two brackets, with a flanged joint in the middle.
    parts = [c.cylinder((0, y, 0), R, L - 0.4, metal, segs=10, caps=False, rot=(0, 0, 90))]
    for x in (-L / 2 + 0.15, 0.0, L / 2 - 0.15):
        parts.append(c.cylinder((x, y, 0), 0.35, 0.3, bracket, segs=12, rot=(0, 0, 90)))
    for x in (-1.6, 1.6):
        parts.append(c.box((x, 0.05, 0), (0.3, 0.1, 0.7), bracket))
        parts.append(c.box((x, 0.15, 0), (0.16, 0.1, 0.3), bracket))
    c.save('kit/Pipe', parts, 'Pipe')


def toolbox():
    red = c.material('ToolboxRed', c.rgb('#c8322c'), rough=0.4, metal=0.4)
    steel = c.material('ToolboxSteel', c.rgb('#b4b9bd'), rough=0.3, metal=0.8)
    dark = c.material('ToolboxDark', c.rgb('#2b2b2d'), rough=0.6)
    W, D = 3.0, 1.5
    parts = [c.box((0, 0.55, 0), (W, 1.1, D), red), c.box((0, 1.2, 0), (W - 0.1, 0.2, D - 0.1), red),
             c.box((0, 1.1, D / 2 + 0.0), (W - 0.05, 0.04, 0.02), dark)]
    for x in (-0.8, 0.8):
        parts.append(c.box((x, 1.5, 0), (0.12, 0.4, 0.12), steel))
        parts.append(c.box((x * 1.2, 1.0, D / 2 - 0.005), (0.25, 0.2, 0.01), steel))
    parts.append(c.box((0, 1.74, 0), (1.8, 0.12, 0.16), dark))
    # Made 3 x 1.8 x 1.5; the kit's toolbox is 2.4 x 1.4 x 1.2.
    for p in parts:
        p.xform(c.T(scale=(0.8, 1.4 / 1.8, 0.8)))
    c.save('kit/Toolbox', parts, 'Toolbox')


def paint_can():
    tin = c.material('Tin', c.rgb('#c4c9cc'), rough=0.3, metal=0.8)
    paint = c.material('Paint', c.rgb('#3a8fd8'), rough=0.3)
    R, H = 0.49, 0.96
    body = c.lathe([[(0.0, 0.0), (R, 0.0)], [(R, 0.0), (R, 0.25), (R, 0.7), (R, H)],
                    [(R, H), (R - 0.04, H + 0.04), (R - 0.08, H)], [(R - 0.08, H), (0.0, H)]], 12, tin)
    # A painted band round the middle (profile interval 3) and a run of paint down from the rim on one side.
    parts = c.paint(body, lambda ce, i, p: paint if (p.cell[i][0] == 3 or (p.cell[i][0] == 4 and p.cell[i][1] == 2))
                    else None)
    # The handle's ears stand out on both sides.
    for x in (-R, R):
        parts.append(c.box((x, H - 0.12, 0), (0.04, 0.16, 0.12), tin))
    c.save('kit/PaintCan', parts, 'PaintCan')


if __name__ == '__main__':
    c.run({'kit/CardboardBox': cardboard_box, 'kit/Jar': jar, 'kit/Pipe': pipe, 'kit/Toolbox': toolbox,
           'kit/PaintCan': paint_can})
