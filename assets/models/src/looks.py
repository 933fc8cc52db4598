# The roster's accessories, one for each mouse but the first, each placed where it sits on the mouse model at
# rest (the mouse's own units: it stands 0.32 high, its head between y 0.12 and 0.24 with the eyes near z 0.19,
# the ears' roots at x +-0.05, y 0.21): a red scarf round the neck, round glasses, a little top hat between the
# ears, a flower at the left ear, a gold crown. The game moves each under the joint it goes with (MouseLook).
#
#   blender --background --python assets/models/src/looks.py -- [looks/scarf] [looks/glasses] ...
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def scarf():
    red = c.material('Scarf', c.rgb('#d8323c'), rough=0.8)
    knot = c.material('ScarfKnot', c.rgb('#b02430'), rough=0.8)
    ring = c.torus((0, 0, 0), 0.072, 0.02, red, segs=14, sides=6).xform(c.T((0, 0.118, 0.06), (62, 0, 0)))
    end = c.ellipsoid((0.035, 0.085, 0.115), (0.022, 0.04, 0.012), knot, segs=8, rings=5, rot=(20, 0, 25))
    c.save('looks/scarf', [ring, end], 'Scarf')


def glasses():
    rim = c.material('Rim', c.rgb('#24242c'), rough=0.3, metal=0.6)
    parts = []
    for side in (-1, 1):
        parts.append(c.torus((0, 0, 0), 0.026, 0.0055, rim, segs=12, sides=4).xform(
            c.T((side * 0.042, 0.178, 0.2), (90, side * 18, 0))))
    parts.append(c.cylinder((0, 0.182, 0.212), 0.004, 0.03, rim, segs=4, rot=(0, 0, 90)))
    c.save('looks/glasses', parts, 'Glasses')


def tophat():
    felt = c.material('Felt', c.rgb('#2b2630'), rough=0.7)
    band = c.material('Band', c.rgb('#e0b040'), rough=0.4)
    x, y, z = 0, 0.222, 0.1
    brim = c.cylinder((x, y, z), 0.05, 0.008, felt, segs=14)
    crown = c.cylinder((x, y + 0.031, z), 0.031, 0.055, felt, segs=12)
    ribbon = c.cylinder((x, y + 0.012, z), 0.0325, 0.012, band, segs=12, caps=False)
    parts = [brim, crown, ribbon]
    c.save('looks/tophat', parts, 'Tophat')


def flower():
    petal = c.material('Petal', c.rgb('#f26aa0'), rough=0.6)
    heart = c.material('Heart', c.rgb('#ffd23a'), rough=0.5)
    cx, cy, cz = 0.078, 0.255, 0.105
    parts = [c.ellipsoid((cx, cy, cz), (0.014, 0.014, 0.01), heart, segs=8, rings=5)]
    for i in range(5):
        import math
        a = 2 * math.pi * i / 5
        parts.append(c.ellipsoid((cx + 0.022 * math.cos(a), cy + 0.022 * math.sin(a), cz - 0.003),
                                 (0.016, 0.011, 0.006), petal, segs=8, rings=4,
                                 rot=(0, 0, math.degrees(a))))
    c.save('looks/flower', parts, 'Flower')


def crown():
    gold = c.material('Gold', c.rgb('#ffd03a'), rough=0.25, metal=0.9, emissive=(0.12, 0.08, 0.0))
    gem = c.material('Gem', c.rgb('#3a7cf0'), rough=0.1, emissive=(0.02, 0.06, 0.2))
    x, y, z = 0, 0.222, 0.1
    band = c.cylinder((x, y, z), 0.036, 0.022, gold, segs=12, caps=False)
    parts = [band]
    import math
    for i in range(5):
        a = 2 * math.pi * i / 5
        parts.append(c.cone((x + 0.033 * math.sin(a), y + 0.011, z + 0.033 * math.cos(a)), 0.011, 0.03, gold, segs=5))
    parts.append(c.ellipsoid((x, y + 0.011, z + 0.037), (0.008, 0.008, 0.005), gem, segs=6, rings=4))
    c.save('looks/crown', parts, 'Crown')


if __name__ == '__main__':
    c.run({'looks/scarf': scarf, 'looks/glasses': glasses, 'looks/tophat': tophat, 'looks/flower': flower,
           'looks/crown': crown})
