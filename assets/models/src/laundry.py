# Laundry and bathroom pieces of the house kit: a washing machine, a laundry basket, a bathtub, a bar of soap and
# a towel dropped on the floor. Each stands in the box listed in check_models.py KIT and README.md, centred on
# x = z = 0, its front to +Z.
#
#   blender --background --python assets/models/src/laundry.py -- [kit/WashingMachine] [kit/Bathtub] ...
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
    W, H, D = 3.0, 3.6, 3.0
    front = D / 2 - 0.1
    parts = [c.box((0, H / 2, -0.05), (W, H, D - 0.1), white),
             c.box((0, H - 0.3, front + 0.02), (W - 0.1, 0.45, 0.04), chrome)]
    parts.append(c.torus((0, 1.6, front), 0.9, 0.1, chrome, segs=16, sides=5, rot=(90, 0, 0)))
    parts.append(c.lathe([(0.85, 0.0), (0.0, 0.0)], 16, glass).xform(c.T((0, 1.6, front - 0.03), (90, 0, 0))))
    for x in (0.7, 1.1):
        parts.append(c.facet(c.cylinder((x, H - 0.3, front + 0.05), 0.12, 0.1, white, segs=6, rot=(90, 0, 0))))
    c.save('kit/WashingMachine', parts, 'WashingMachine')


def laundry_basket():
    wicker = c.material('Wicker', c.rgb('#c79c5e'), rough=0.9)
    cloth_a = c.material('ClothBlue', c.rgb('#5b7fc4'), rough=0.95)
    cloth_b = c.material('ClothPink', c.rgb('#e08aa0'), rough=0.95)
    W, H, D = 2.4, 2.0, 1.8
    # An oval basket (a lathe squeezed front to back), its wall woven in bands, clothes piled up out of it.
    prof = [[(0.0, 0.0), (1.08, 0.0)], [(1.08, 0.0), (1.2, 1.7)], [(1.2, 1.7), (1.11, 1.7)],
            [(1.11, 1.7), (1.02, 0.2)]]
    basket = c.lathe(prof, 16, wicker).xform(c.T(scale=(1, 1, D / W)))
    dark = c.material('WickerDark', c.rgb('#9a7240'), rough=0.9)
    parts = c.paint(basket, lambda ce, i, p: dark if p.cell[i][0] == 1 and int(ce.y * 4) % 2 == 0 else None)
    for k, (x, z, r, m) in enumerate(((-0.42, -0.12, 0.54, cloth_a), (0.36, 0.06, 0.5, cloth_b),
                                      (0.0, 0.18, 0.45, cloth_a))):
        parts.append(c.ellipsoid((x, 1.64, z * D / W), (r, 0.36, r * 0.7), m, segs=8, rings=4, rot=(0, 30 * k, 0)))
    c.save('kit/LaundryBasket', parts, 'LaundryBasket')


def bathtub():
    enamel = c.material('Enamel', c.rgb('#f3f5f6'), rough=0.25)
    inside = c.material('TubInside', c.rgb('#d9e6ee'), rough=0.2)
    brass = c.material('Brass', c.rgb('#d0a640'), rough=0.3, metal=0.9)
    # Built along z, then turned so it runs along x (7 long, 3.2 wide, 2.4 high).
    W, H, D, t, foot = 3.2, 2.4, 7.0, 0.25, 0.3
    top = H - 0.35  # the rim; the tap stands above it
    parts = [c.box((0, foot + 0.1, 0), (W - 0.3, 0.2, D - 0.3), enamel)]
    # The walls as four slabs round a sunken basin, the rim rolled over.
    for x in (-W / 2 + t / 2, W / 2 - t / 2):
        parts.append(c.box((x, (foot + top) / 2, 0), (t, top - foot, D), enamel))
    for z in (-D / 2 + t / 2, D / 2 - t / 2):
        parts.append(c.box((0, (foot + top) / 2, z), (W - 2 * t, top - foot, t), enamel))
    parts.append(c.box((0, foot + 0.25, 0), (W - 2 * t, 0.06, D - 2 * t), inside))
    for x in (-W / 2 + t + 0.01, W / 2 - t - 0.01):
        parts.append(c.quad([(x, foot + 0.28, -D / 2 + t), (x, foot + 0.28, D / 2 - t), (x, top - 0.05, D / 2 - t),
                             (x, top - 0.05, -D / 2 + t)], inside, normal=V((-1 if x > 0 else 1, 0, 0))))
    for x in (-W / 2 + 0.4, W / 2 - 0.4):
        for z in (-D / 2 + 0.6, D / 2 - 0.6):
            parts.append(c.ellipsoid((x, foot / 2, z), (0.2, foot / 2, 0.22), brass, segs=6, rings=3))
    # The tap at the back end.
    parts.append(c.tube([V((0, top, -D / 2 + 0.13)), V((0, H - 0.08, -D / 2 + 0.16)), V((0, H - 0.08, -D / 2 + 0.65)),
                         V((0, H - 0.3, -D / 2 + 0.75))], [0.08, 0.08, 0.08, 0.065], brass, segs=6))
    for p in parts:
        p.xform(c.T((0, 0, 0), (0, 90, 0)))
    c.save('kit/Bathtub', parts, 'Bathtub')


def soap():
    pink = c.material('Soap', c.rgb('#f2a6c0'), rough=0.4)
    # A rounded bar: an egg squared off a little at the ends and flattened top and bottom.
    bar = c.ellipsoid((0, 0.15, 0), (0.4, 0.15, 0.25), pink, segs=12, rings=6)
    bar.bend(lambda p: V((p.x, 0.15 + max(-0.15, min(0.15, (p.y - 0.15) * 1.25)), p.z)))
    c.save('kit/SoapBar', [bar], 'SoapBar')


def towel():
    cloth = c.material('Towel', c.rgb('#4aa6a0'), rough=1.0)
    stripe = c.material('TowelStripe', c.rgb('#f0ebe0'), rough=1.0)
    # Dropped in a heap: three folds lying over each other, a stripe across each.
    parts = []
    for k, (x, z, w, d, y, yaw) in enumerate(((0.0, 0.0, 3.0, 2.0, 0.0, 0), (0.2, 0.1, 2.2, 1.5, 0.015, 8),
                                              (-0.1, -0.1, 1.6, 1.0, 0.03, -12))):
        parts.append(c.box((x, y + 0.008, z), (w, 0.016, d), cloth, rot=(0, yaw, 0)))
        parts.append(c.box((x, y + 0.0165, z), (w * 0.98, 0.001, 0.18), stripe, rot=(0, yaw, 0)))
    c.save('kit/Towel', parts, 'Towel')


if __name__ == '__main__':
    c.run({'kit/WashingMachine': washing_machine, 'kit/LaundryBasket': laundry_basket, 'kit/Bathtub': bathtub,
           'kit/SoapBar': soap, 'kit/Towel': towel})
