# Things to pick up: the coin (0.4 across, standing on its edge, faces towards +Z and -Z: a raised rim round a
# sunk face, in gold) and the ring (a gold hoop 0.6 high standing on its edge, a red stone on top).
#
#   blender --background --python assets/models/src/pickups.py -- [items/coin] [items/ring]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def coin():
    gold = c.material('Gold', c.rgb('#ffd03a'), rough=0.25, metal=0.9, emissive=(0.18, 0.12, 0.0))
    face = c.material('CoinFace', c.rgb('#e0a21a'), rough=0.35, metal=0.9, emissive=(0.1, 0.06, 0.0))
    R, h, rim_h, inner = 0.2, 0.022, 0.034, 0.15
    segs = 12
    # The profile goes round the coin's cross-section with the metal on its left (so each normal points out):
    # from the back face's centre out under the rim, up the edge, and in over the rim to the front face's centre.
    face_b = c.lathe([(0.0, -h), (inner, -h)], segs, face)
    rim = c.lathe([[(inner, -h), (inner + 0.012, -rim_h), (R, -rim_h)], [(R, -rim_h), (R, rim_h)],
                   [(R, rim_h), (inner + 0.012, rim_h), (inner, h)]], segs, gold)
    face_a = c.lathe([(inner, h), (0.0, h)], segs, face)
    parts = [face_a, rim, face_b]
    # Stand it up: the lathe's axis (Y) turns to Z, the edge rests on y = 0.
    for p in parts:
        p.xform(c.T((0, R, 0), (90, 0, 0)))
        # Flat faces: the lathe gives them up/down normals, already turned with the part.
    c.save('items/coin', parts, 'Coin')


def ring():
    gold = c.material('Gold', c.rgb('#ffd03a'), rough=0.25, metal=0.9, emissive=(0.15, 0.1, 0.0))
    gem = c.material('Gem', c.rgb('#e0203a'), rough=0.1, emissive=(0.35, 0.02, 0.06))
    R, r = 0.26, 0.04
    band = c.torus((0, 0, 0), R, r, gold, segs=12, sides=5).xform(c.T((0, R + r, 0), (90, 0, 0)))
    # The stone: an eight-sided cut, its point up, sitting on the top of the band.
    top = 2 * (R + r)
    stone = c.lathe([[(0.0, 0.0), (0.07, 0.05)], [(0.07, 0.05), (0.05, 0.09), (0.0, 0.09)]], 6, gem)
    stone.xform(c.T((0, top - 0.02, 0)))
    c.save('items/ring', [band, stone], 'Ring')


if __name__ == '__main__':
    c.run({'items/coin': coin, 'items/ring': ring})
