# The shell of the places, as the levels' room prefabs use it: unit floors (1 x 1, top at y = 0) that a level
# scales to the room ([width, 1, depth]), unit wall blocks (1 x 1 x 1 standing on y = 0) scaled to
# [length, height, thickness], a carpet (1 x 1, 0.04 thick) and the mouse hole that sits on a wall (1.4 wide,
# 1.2 high, 0.1 deep, opening to +Z). Floors and walls carry a small repeating texture drawn here, so their
# pattern keeps its size when they are stretched: tuned for rooms about 40 across and walls about 6 high.
#
#   blender --background --python assets/models/src/shell.py -- [kit/KitchenFloor] [kit/CellarWall] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector
UP = V((0, 1, 0))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexc(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def floor(name, mat, repeat):
    """A 1 x 1 floor at y = 0 whose texture repeats `repeat` times across it."""
    p = c.quad([(-0.5, 0, 0.5), (0.5, 0, 0.5), (0.5, 0, -0.5), (-0.5, 0, -0.5)], mat, normal=UP)
    p.uv = [(0, repeat), (repeat, repeat), (repeat, 0), (0, 0)]
    c.save('kit/' + name, [p], name)


def wall(name, mat, repeat):
    """A 1 x 1 x 1 block on y = 0; its long faces (towards +Z and -Z) show the texture `repeat` times along x and
    once from the foot to the top, so a wall of any height keeps its skirting at the foot."""
    p = c.box((0, 0.5, 0), (1, 1, 1), mat)
    uv = []
    for k in range(6):  # box faces: +X, -X, +Y, -Y, +Z, -Z, four corners each ((-1,-1), (1,-1), (1,1), (-1,1))
        for cu, cv in ((0, 1), (1, 1), (1, 0), (0, 0)):
            if k in (4, 5):
                uv.append((cu * repeat, cv))
            elif k in (0, 1):
                uv.append((cu * 0.02, cv))
            else:
                uv.append((cu * repeat, 0.02 + cv * 0.02))
    p.uv = uv
    c.save('kit/' + name, [p], name)


# --- floors -----------------------------------------------------------------------------------------------------

def kitchen_floor():
    a, b, grout = hexc('#efe6d2'), hexc('#c9684a'), hexc('#8c8478')

    def px(x, y):
        if x % 16 == 0 or y % 16 == 0:
            return grout
        base = a if ((x // 16) + (y // 16)) % 2 == 0 else b
        return mix(base, (0, 0, 0), 0.06 * c.hash01(x // 4, y // 4, 1))
    floor('KitchenFloor', c.textured('KitchenTiles', c.png(32, 32, px), rough=0.3), 10)


def living_floor():
    shades = [hexc('#b98452'), hexc('#a8743f'), hexc('#c6935f'), hexc('#b07b48')]
    gap = hexc('#5e3d20')

    def px(x, y):
        row = y // 16
        if y % 16 == 0:
            return gap
        joint = (row * 23) % 64
        if x == joint:
            return gap
        board = row * 2 + (1 if x > joint else 0)
        col = shades[board % 4]
        grain = 0.08 * math.sin(x * 0.35 + row * 2.0 + 3 * math.sin(y * 0.5))
        return mix(col, (0, 0, 0), 0.04 + grain * 0.5)
    floor('LivingFloor', c.textured('Floorboards', c.png(64, 64, px), rough=0.6), 6)


def laundry_floor():
    a, b, grout = hexc('#f3f6f8'), hexc('#7fb0d6'), hexc('#9aa4ac')

    def px(x, y):
        if x % 8 == 0 or y % 8 == 0:
            return grout
        return a if ((x // 8) + (y // 8)) % 2 == 0 else b
    floor('LaundryFloor', c.textured('LaundryTiles', c.png(16, 16, px), rough=0.3), 20)


def cellar_floor():
    base = hexc('#9a9894')

    def px(x, y):
        n = (0.5 * c.hash01(x // 2, y // 2, 3) + 0.3 * c.hash01(x // 8, y // 8, 4) + 0.2 * c.hash01(x, y, 5))
        col = mix(base, (60, 58, 55), 0.25 * n)
        # A crack wandering across the tile.
        cy = 40 + 6 * math.sin(x * 0.2) + 3 * math.sin(x * 0.53)
        if abs(y - cy) < 0.8 and 8 < x < 56:
            col = mix(col, (50, 48, 45), 0.6)
        return col
    floor('CellarFloor', c.textured('Concrete', c.png(64, 64, px), rough=0.95), 4)


def garden_ground():
    g1, g2, soil = hexc('#5f9e3e'), hexc('#78b84e'), hexc('#7a6040')

    def px(x, y):
        n = 0.6 * c.hash01(x // 2, y // 2, 6) + 0.4 * c.hash01(x // 8, y // 8, 7)
        col = mix(g1, g2, n)
        # Blades: short darker strokes.
        if c.hash01(x, y // 3, 8) > 0.9:
            col = mix(col, (40, 80, 30), 0.5)
        if c.hash01(x // 16, y // 16, 9) > 0.93 and c.hash01(x, y, 10) > 0.4:
            col = mix(col, soil, 0.7)
        return col
    floor('GardenGround', c.textured('Lawn', c.png(64, 64, px), rough=0.9), 8)


def carpet():
    pile, motif, edge = hexc('#8c5e7a'), hexc('#b088a0'), hexc('#e6d2b4')

    def px(x, y):
        d = abs(x - 16) + abs(y - 16)
        col = motif if 6 <= d <= 8 else pile
        return mix(col, (0, 0, 0), 0.05 * c.hash01(x, y, 11))
    H = 0.04
    tex = c.textured('CarpetPile', c.png(32, 32, px), rough=1.0)
    border = c.material('CarpetEdge', (edge[0] / 255, edge[1] / 255, edge[2] / 255, 1), rough=1.0)
    top = c.quad([(-0.5, H, 0.5), (0.5, H, 0.5), (0.5, H, -0.5), (-0.5, H, -0.5)], tex, normal=UP)
    top.uv = [(0, 6), (6, 6), (6, 0), (0, 0)]
    sides = []
    corners = [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]
    for i in range(4):
        a0, a1 = corners[i], corners[(i + 1) % 4]
        n = V((a1[1] - a0[1], 0, -(a1[0] - a0[0]))).normalized()
        sides.append(c.quad([(a0[0], 0, a0[1]), (a1[0], 0, a1[1]), (a1[0], H, a1[1]), (a0[0], H, a0[1])], border,
                            normal=-n))
    c.save('kit/Carpet', [top] + sides, 'Carpet')


# --- walls ------------------------------------------------------------------------------------------------------
# Wall textures are 32 wide and 64 high: the bottom rows (v near 1) are the foot of the wall.

def skirting(y, h, col=(246, 242, 234)):
    return y >= h - 4, mix(col, (0, 0, 0), 0.15 if y == h - 4 else 0.0)


def kitchen_wall():
    paint, tile, grout = hexc('#efe0c0'), hexc('#f7f7f2'), hexc('#b8b4aa')

    def px(x, y):
        on, col = skirting(y, 64)
        if on:
            return col
        if y >= 36:  # tiles behind the counters
            return grout if (x % 8 == 0 or (y - 36) % 8 == 0) else tile
        return mix(paint, (0, 0, 0), 0.03 * c.hash01(x // 4, y // 4, 12))
    wall('KitchenWall', c.textured('KitchenWallTex', c.png(32, 64, px), rough=0.6), 10)


def living_wall():
    a, b, rail = hexc('#d9c7a0'), hexc('#c9b48a'), hexc('#8a5a34')

    def px(x, y):
        on, col = skirting(y, 64)
        if on:
            return col
        if 40 <= y <= 41:  # a dado rail
            return rail
        if y > 41:
            return hexc('#a0794e')
        return a if (x // 4) % 2 == 0 else b
    wall('LivingWall', c.textured('Wallpaper', c.png(32, 64, px), rough=0.8), 12)


def laundry_wall():
    tile, grout = hexc('#d7e8f2'), hexc('#9fb2bf')

    def px(x, y):
        on, col = skirting(y, 64, (120, 140, 155))
        if on:
            return col
        return grout if (x % 8 == 0 or y % 8 == 0) else tile
    wall('LaundryWall', c.textured('LaundryWallTex', c.png(32, 64, px), rough=0.3), 10)


def cellar_wall():
    mortar = hexc('#8a8378')
    bricks = [hexc('#9c4a32'), hexc('#8a3f2b'), hexc('#a85a3c'), hexc('#7e3a28')]

    def px(x, y):
        row = y // 8
        if y % 8 == 0:
            return mortar
        off = 8 if row % 2 else 0
        if (x + off) % 16 == 0:
            return mortar
        k = int(c.hash01((x + off) // 16, row, 13) * 4) % 4
        return mix(bricks[k], (0, 0, 0), 0.1 * c.hash01(x // 2, y // 2, 14))
    wall('CellarWall', c.textured('Bricks', c.png(32, 64, px), rough=0.95), 10)


def garden_fence():
    wood, dark, gap = hexc('#a97a4c'), hexc('#8a6238'), hexc('#4a3420')

    def px(x, y):
        if x % 8 == 0:
            return gap
        if 14 <= y <= 18 or 46 <= y <= 50:  # the rails behind show between nothing: darker bands
            return dark
        return mix(wood, (0, 0, 0), 0.08 * math.sin(y * 0.3 + (x // 8) * 1.7) ** 2)
    wall('GardenFence', c.textured('FenceBoards', c.png(32, 64, px), rough=0.9), 16)


def mouse_hole():
    hole = c.material('Hole', c.rgb('#0e0a08'), rough=1.0)
    trim = c.material('HoleTrim', c.rgb('#8a5a34'), rough=0.7)
    # A dark arch on a thin plate that sits against the wall, framed by a worn wooden edge.
    W, H, D = 1.4, 1.2, 0.1
    w = W / 2 - 0.08
    h = H - 0.06
    n = 8
    arch = [(-w, 0.0)] + [(-w * math.cos(math.pi * k / n), h - w + w * math.sin(math.pi * k / n))
                          for k in range(n + 1)] + [(w, 0.0)]
    z = D / 2
    centre = V((0, (h - w) * 0.6, z))
    pts = [V((x, y, z)) for x, y in arch]
    parts = [c.Part([centre] + pts, [V((0, 0, 1))] * (len(pts) + 1), None,
                    [(0, i + 1, i + 2) for i in range(len(pts) - 1)], hole)]
    outer = [(-W / 2, 0.0)] + [(-(W / 2) * math.cos(math.pi * k / n), h - w + (w + 0.08) * math.sin(math.pi * k / n))
                               for k in range(n + 1)] + [(W / 2, 0.0)]
    tv, tt = [], []
    for i in range(len(arch) - 1):
        b = len(tv)
        tv += [V((arch[i][0], arch[i][1], z - 0.001)), V((outer[i][0], outer[i][1], z - 0.001)),
               V((outer[i + 1][0], outer[i + 1][1], z - 0.001)), V((arch[i + 1][0], arch[i + 1][1], z - 0.001))]
        tt += [(b, b + 1, b + 2), (b, b + 2, b + 3)]
    parts.append(c.Part(tv, [V((0, 0, 1))] * len(tv), None, tt, trim))
    # The plate's thickness: the frame's outer edge stands out from the wall by D.
    sv, st = [], []
    sn = []
    for i in range(len(outer) - 1):
        (x0, y0), (x1, y1) = outer[i], outer[i + 1]
        nrm = V((y1 - y0, -(x1 - x0), 0)).normalized()
        if nrm.dot(V(((x0 + x1) / 2, (y0 + y1) / 2 - (h - w), 0))) < 0:
            nrm = -nrm  # outwards, away from the arch's middle
        b = len(sv)
        sv += [V((x0, y0, -z)), V((x1, y1, -z)), V((x1, y1, z)), V((x0, y0, z))]
        sn += [nrm] * 4
        st += [(b, b + 1, b + 2), (b, b + 2, b + 3)]
    parts.append(c.Part(sv, sn, None, st, trim))
    c.save('kit/MouseHole', parts, 'MouseHole')


if __name__ == '__main__':
    c.run({'kit/KitchenFloor': kitchen_floor, 'kit/LivingFloor': living_floor, 'kit/LaundryFloor': laundry_floor,
           'kit/CellarFloor': cellar_floor, 'kit/GardenGround': garden_ground, 'kit/Carpet': carpet,
           'kit/KitchenWall': kitchen_wall, 'kit/LivingWall': living_wall, 'kit/LaundryWall': laundry_wall,
           'kit/CellarWall': cellar_wall, 'kit/GardenFence': garden_fence, 'kit/MouseHole': mouse_hole})
