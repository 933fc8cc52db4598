# Water the mouse drinks: a bottle cap full of water (0.36 across), a pet's water bowl (1.2 across, what a drinking
# spot of 1.8 square reaches) and a drip puddle (1.4 across, flat). Static, standing on y = 0.
#
#   blender --background --python assets/models/src/water.py -- [items/watercap] [items/waterbowl] [items/puddle]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def water_mat():
    return c.material('Water', c.rgb('#3f8fe8'), rough=0.05, emissive=(0.02, 0.06, 0.14))


def watercap():
    cap = c.material('Cap', c.rgb('#2f9e5a'), rough=0.4)
    water = water_mat()
    R, H, t = 0.18, 0.12, 0.015
    # Outer wall with a ridged look (many segments are not needed: 16 reads round), the lip, the inside.
    outer = c.lathe([[(0.0, 0.0), (R, 0.0)], [(R, 0.0), (R, H)], [(R, H), (R - t, H)], [(R - t, H), (R - t, 0.02)]],
                    16, cap)
    surface = c.lathe([(0.0, H * 0.78), (R - t, H * 0.78)], 16, water)
    surface.n = [c.Vector((0, 1, 0))] * len(surface.v)
    c.save('items/watercap', [outer, surface], 'WaterCap')


def waterbowl():
    bowl = c.material('Bowl', c.rgb('#d9493b'), rough=0.35)
    rim = c.material('BowlRim', c.rgb('#f1f1ec'), rough=0.35)
    water = water_mat()
    # A pet's bowl: a wide foot, sides leaning out, a rounded white rim, water inside.
    outer = c.lathe([[(0.0, 0.0), (0.5, 0.0)], [(0.5, 0.0), (0.56, 0.12), (0.62, 0.26)]], 16, bowl)
    lip = c.lathe([(0.62, 0.26), (0.63, 0.29), (0.6, 0.31), (0.56, 0.3)], 16, rim)
    inner = c.lathe([(0.56, 0.3), (0.48, 0.1)], 16, bowl)
    surface = c.lathe([(0.0, 0.2), (0.53, 0.2)], 16, water)
    surface.n = [c.Vector((0, 1, 0))] * len(surface.v)
    c.save('items/waterbowl', [outer, lip, inner, surface], 'WaterBowl')


def puddle():
    water = water_mat()
    # An uneven round of water a hair above the floor, with a low rim so it catches the light at its edge.
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = 0.7 * (1 + 0.12 * math.sin(3 * a) + 0.07 * math.cos(5 * a + 1))
        pts.append((r * math.sin(a), r * math.cos(a)))
    top = c.Part([(0, 0.012, 0)] + [(x, 0.012, z) for x, z in pts], [(0, 1, 0)] * 17, None,
                 [(0, 1 + i, 1 + (i + 1) % 16) for i in range(16)], water)
    c.save('items/puddle', [top], 'Puddle')


if __name__ == '__main__':
    c.run({'items/watercap': watercap, 'items/waterbowl': waterbowl, 'items/puddle': puddle})
