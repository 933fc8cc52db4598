# Laundry and bathroom pieces of the house kit: a washing machine, a laundry basket, a bathtub, a bar of soap and
# a towel dropped on the floor. Each stands in the box listed in check_models.py KIT and README.md, centred on
# x = z = 0, its front to +Z.
#
#   blender --background --python assets/models/src/laundry.py -- [kit/WashingMachine] [kit/Bathtub] ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from common import Vector  # noqa: E402

V = Vector


def washing_machine():
    white = c.material('MachineWhite', c.rgb('#eceeef'), rough=0.35)
    chrome = c.material('Chrome', c.rgb('#b9c0c6'), rough=0.2, metal=0.9)
    glass = c.material('DoorGlass', c.rgb('#38506e'), rough=0.1, emissive=(0.02, 0.04, 0.08))
    W, H, D = 5.0, 7.0, 5.0
    parts = [c.box((0, H / 2, -0.1), (W, H, D - 0.2), white),
             c.box((0, H - 0.6, D / 2 - 0.15), (W - 0.2, 0.9, 0.1), chrome)]
    parts.append(c.torus((0, 3.2, D / 2 - 0.15), 1.5, 0.2, chrome, segs=16, sides=5, rot=(90, 0, 0)))
    parts.append(c.lathe([(0.0, 0.0), (1.4, 0.0)], 16, glass).xform(c.T((0, 3.2, D / 2 - 0.22), (90, 0, 0))))
    for x in (1.2, 1.8):
        parts.append(c.facet(c.cylinder((x, H - 0.6, D / 2 - 0.05), 0.22, 0.1, white, segs=6, rot=(90, 0, 0))))
    c.save('kit/WashingMachine', parts, 'WashingMachine')


def laundry_basket():
    wicker = c.material('Wicker', c.rgb('#c79c5e'), rough=0.9)
    cloth_a = c.material('ClothBlue', c.rgb('#5b7fc4'), rough=0.95)
    cloth_b = c.material('ClothPink', c.rgb('#e08aa0'), rough=0.95)
    W, H, D = 4.0, 3.2, 3.0
    # An oval basket (a lathe squeezed front to back), its wall woven in bands, clothes piled up out of it.
    prof = [[(0.0, 0.0), (1.8, 0.0)], [(1.8, 0.0), (2.0, 2.8)], [(2.0, 2.8), (1.85, 2.8)], [(1.85, 2.8), (1.7, 0.3)]]
    basket = c.lathe(prof, 16, wicker).xform(c.T(scale=(1, 1, D / W)))
    n = len(basket.v)
    for i in range(n - 2 * 17, n):
        basket.n[i] = -basket.n[i]
    dark = c.material('WickerDark', c.rgb('#9a7240'), rough=0.9)
    parts = c.paint(basket, lambda ce, i, p: dark if p.cell[i][0] == 1 and int(ce.y * 2.5) % 2 == 0 else None)
    for k, (x, z, r, m) in enumerate(((-0.7, -0.2, 0.9, cloth_a), (0.6, 0.1, 0.85, cloth_b),
                                      (0.0, 0.3, 0.75, cloth_a))):
        parts.append(c.ellipsoid((x, 2.6, z * D / W), (r, 0.6, r * 0.8), m, segs=8, rings=4, rot=(0, 30 * k, 0)))
    c.save('kit/LaundryBasket', parts, 'LaundryBasket')


def bathtub():
    enamel = c.material('Enamel', c.rgb('#f3f5f6'), rough=0.25)
    inside = c.material('TubInside', c.rgb('#d9e6ee'), rough=0.2)
    brass = c.material('Brass', c.rgb('#d0a640'), rough=0.3, metal=0.9)
    W, H, D, t, foot = 6.0, 4.5, 13.0, 0.5, 0.6
    top = H - 0.6  # the rim; the tap stands above it
    parts = [c.box((0, foot + 0.2, 0), (W - 0.6, 0.4, D - 0.6), enamel)]
    # The walls as four slabs round a sunken basin, the rim rolled over.
    for x in (-W / 2 + t / 2, W / 2 - t / 2):
        parts.append(c.box((x, (foot + top) / 2, 0), (t, top - foot, D), enamel))
    for z in (-D / 2 + t / 2, D / 2 - t / 2):
        parts.append(c.box((0, (foot + top) / 2, z), (W - 2 * t, top - foot, t), enamel))
    parts.append(c.box((0, foot + 0.45, 0), (W - 2 * t, 0.1, D - 2 * t), inside))
    for x in (-W / 2 + t + 0.01, W / 2 - t - 0.01):
        parts.append(c.quad([(x, foot + 0.5, -D / 2 + t), (x, foot + 0.5, D / 2 - t), (x, top - 0.1, D / 2 - t),
                             (x, top - 0.1, -D / 2 + t)], inside, normal=V((-1 if x > 0 else 1, 0, 0))))
    for x in (-W / 2 + 0.7, W / 2 - 0.7):
        for z in (-D / 2 + 1.0, D / 2 - 1.0):
            parts.append(c.ellipsoid((x, foot / 2, z), (0.35, foot / 2, 0.4), brass, segs=6, rings=3))
    # The tap at the back end.
    parts.append(c.tube([V((0, top, -D / 2 + 0.25)), V((0, H - 0.1, -D / 2 + 0.3)), V((0, H - 0.1, -D / 2 + 1.2)),
                         V((0, H - 0.5, -D / 2 + 1.4))], [0.15, 0.15, 0.15, 0.12], brass, segs=6))
    c.save('kit/Bathtub', parts, 'Bathtub')


def soap():
    pink = c.material('Soap', c.rgb('#f2a6c0'), rough=0.4)
    parts = [c.ellipsoid((0, 0.125, 0), (0.35, 0.125, 0.225), pink, segs=12, rings=6)]
    parts[0].bend(lambda p: V((p.x, 0.125 + (p.y - 0.125) * (1.0 if abs(p.y - 0.125) < 0.09 else 1.0), p.z)))
    c.save('kit/Soap', parts, 'Soap')


def towel():
    cloth = c.material('Towel', c.rgb('#4aa6a0'), rough=1.0)
    stripe = c.material('TowelStripe', c.rgb('#f0ebe0'), rough=1.0)
    # Dropped in a heap: three folds lying over each other, a stripe across each.
    parts = []
    for k, (x, z, w, d, y, yaw) in enumerate(((0.0, 0.0, 3.0, 2.0, 0.0, 0), (0.2, 0.1, 2.2, 1.5, 0.1, 8),
                                              (-0.1, -0.1, 1.6, 1.0, 0.2, -12))):
        parts.append(c.box((x, y + 0.05, z), (w, 0.1, d), cloth, rot=(0, yaw, 0)))
        parts.append(c.box((x, y + 0.102, z), (w * 0.98, 0.002, 0.18), stripe, rot=(0, yaw, 0)))
    c.save('kit/Towel', parts, 'Towel')


if __name__ == '__main__':
    c.run({'kit/WashingMachine': washing_machine, 'kit/LaundryBasket': laundry_basket, 'kit/Bathtub': bathtub,
           'kit/Soap': soap, 'kit/Towel': towel})
