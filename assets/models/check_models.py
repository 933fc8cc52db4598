#!/usr/bin/env python3
"""Checks every model file under assets/models: it parses as glTF 2.0 binary (chunks, accessors inside their
buffer views and buffers), it has the nodes, clips and materials the game's prefabs and clips name, no vertex has
more than four joints, it keeps within its triangle budget, and nothing stands below the ground (y = 0).

    python3 assets/models/check_models.py [--selftest] [MODEL...]

MODEL is a name such as "mouse" or "items/cheese". Every .glb must have an entry in MODELS below, and every entry
a file. --selftest breaks a good model in memory in each way the check is meant to catch and expects a refusal.
Python standard library only, so CTest runs it without the authoring tool."""
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

MOUSE_CLIPS = ['idle', 'walk', 'attack', 'jumpBite', 'death', 'hurt', 'eat']
CREATURE_CLIPS = ['rest', 'walk', 'run', 'attack', 'death']
CAT_CLIPS = ['walk', 'look', 'alert', 'pounce']
# Clips that loop must end on the pose they start with.
LOOPS = {'idle', 'walk', 'run', 'rest', 'look', 'eat'}
RODENT_JOINTS = ['Root', 'Hips', 'Chest', 'Head', 'EarL', 'EarR', 'ArmL', 'ArmR', 'LegL', 'LegR',
                 'Tail1', 'Tail2', 'Tail3', 'Tail4']
# The flinch plays on a layer over the others, so it may move the upper body only.
UPPER_BODY = {'Chest', 'Head', 'EarL', 'EarR'}

CHARACTER = dict(max_joints=24, max_primitives=6)
MODELS = {
    'mouse': dict(CHARACTER, budget=1500, clips=MOUSE_CLIPS, nodes=RODENT_JOINTS, materials=['Fur'],
                  layer_clips={'hurt': UPPER_BODY}),
    'female': dict(CHARACTER, budget=1500, clips=MOUSE_CLIPS, nodes=RODENT_JOINTS, materials=['Fur', 'Bow', 'Cream'],
                   layer_clips={'hurt': UPPER_BODY}),
    'rat': dict(CHARACTER, budget=1200, clips=CREATURE_CLIPS, nodes=RODENT_JOINTS, materials=['Fur', 'Eye']),
    'bigrat': dict(CHARACTER, budget=1200, clips=CREATURE_CLIPS, nodes=RODENT_JOINTS, materials=['Fur', 'Eye']),
    'cat': dict(CHARACTER, budget=1800, clips=CAT_CLIPS,
                nodes=['Root', 'Hips', 'Chest', 'Neck', 'Head', 'EarL', 'EarR', 'ArmL', 'ArmR', 'ForearmL',
                       'ForearmR', 'ThighL', 'ThighR', 'ShinL', 'ShinR', 'Tail1', 'Tail4'],
                materials=['Fur', 'Stripe', 'Eye']),
    'hedgehog': dict(CHARACTER, budget=1200, clips=CREATURE_CLIPS,
                     nodes=['Root', 'Hips', 'Chest', 'Head', 'ArmL', 'ArmR', 'LegL', 'LegR']),
    'beetle': dict(CHARACTER, budget=1200, clips=CREATURE_CLIPS,
                   nodes=['Root', 'Hips', 'Chest', 'Head', 'JawL', 'JawR', 'Leg1L', 'Leg3R']),
    'lizard': dict(CHARACTER, budget=1200, clips=CREATURE_CLIPS,
                   nodes=['Root', 'Hips', 'Chest', 'Head', 'ArmL', 'LegR', 'Tail1', 'Tail4']),
}


def prop(budget=250, **kw):
    return dict(kw, budget=budget, static=True, max_primitives=3)


def kit(budget=600, **kw):
    return dict(kw, budget=budget, static=True, max_primitives=4)


# The roster's accessories (static, small): each sits on the mouse where the game moves it under a joint.
MODELS.update({'looks/' + n: prop(budget=320) for n in ['scarf', 'glasses', 'tophat', 'flower', 'crown']})


# Items and props (static). Coins and rings stand in rows, so they are the cheapest.
MODELS.update({
    'items/cheese': prop(materials=['Cheese']), 'items/bread': prop(), 'items/apple': prop(),
    'items/berries': prop(), 'items/seeds': prop(),
    'items/watercap': prop(materials=['Water']), 'items/waterbowl': prop(materials=['Water'], max_primitives=4),
    'items/puddle': prop(materials=['Water']),
    'items/coin': prop(150, materials=['Gold']), 'items/ring': prop(150, materials=['Gold']),
    'items/twig': prop(), 'items/straw': prop(), 'items/spool': prop(), 'items/nest': prop(),
    'items/mousehole': prop(size=(1.64, 0.96, 0.74), materials=['Hole']), 'items/gate': prop(size=(2.4, 1.1, 0.14)),
})



# The house and garden kit: each piece's box (width x, height y, depth z), centred on x = z = 0 and standing on
# y = 0, is what the level prefabs' colliders are made from, so a model must keep to its box.
KIT = {
    # kitchen
    'Table': (5.2, 3.2, 3.2), 'TableLeg': (0.4, 3.0, 0.4), 'Chair': (2.0, 4.0, 2.0), 'ChairLeg': (0.3, 1.8, 0.3),
    'Cabinet': (4.0, 3.6, 2.0), 'Fridge': (3.0, 7.0, 2.6), 'Stove': (3.0, 3.6, 2.6), 'Rug': (6.0, 0.04, 4.0),
    'Fork': (0.5, 0.08, 2.4), 'Spoon': (0.56, 0.1, 2.55), 'Crumbs': (0.8, 0.1, 0.8),
    # living room
    'Sofa': (8.0, 3.0, 3.2), 'Bookshelf': (6.0, 8.0, 1.6), 'Armchair': (3.5, 3.0, 3.5), 'FloorLamp': (2.2, 7.1, 2.2),
    'PottedPlant': (2.2, 3.1, 2.2), 'ToyBlock': (1.0, 1.0, 1.0), 'ToyCar': (0.9, 0.8, 1.6),
    # laundry and bathroom
    'WashingMachine': (3.0, 3.6, 3.0), 'LaundryBasket': (2.4, 2.0, 1.8), 'Bathtub': (7.0, 2.4, 3.2),
    'SoapBar': (0.8, 0.3, 0.5), 'Towel': (3.0, 0.05, 2.0),
    # cellar and shed
    'CardboardBox': (2.0, 2.0, 2.0), 'Jar': (1.0, 1.4, 1.0), 'Pipe': (6.0, 0.8, 0.7), 'Toolbox': (2.4, 1.4, 1.2),
    'PaintCan': (1.0, 1.0, 1.0),
    # garden
    'GrassTuft': (1.0, 1.2, 1.0), 'FlowerPot': (1.8, 3.0, 1.8), 'Stone': (1.6, 0.9, 1.2), 'FencePanel': (4.0, 3.0, 0.3),
    'WateringCan': (1.6, 1.2, 0.9),
    # the shell of the rooms: unit floors ([width, 1, depth] in a level) and wall blocks ([length, height, thickness])
    'KitchenFloor': (1.0, 0.0, 1.0), 'LivingFloor': (1.0, 0.0, 1.0), 'LaundryFloor': (1.0, 0.0, 1.0),
    'CellarFloor': (1.0, 0.0, 1.0), 'GardenGround': (1.0, 0.0, 1.0), 'Carpet': (1.0, 0.04, 1.0),
    'KitchenWall': (1.0, 1.0, 1.0), 'LivingWall': (1.0, 1.0, 1.0), 'LaundryWall': (1.0, 1.0, 1.0),
    'CellarWall': (1.0, 1.0, 1.0), 'GardenFence': (1.0, 1.0, 1.0), 'MouseHole': (1.4, 1.2, 0.1),
}
FLAT = {'Rug', 'Carpet', 'KitchenFloor', 'LivingFloor', 'LaundryFloor', 'CellarFloor', 'GardenGround',
        'KitchenWall', 'LivingWall', 'LaundryWall', 'CellarWall', 'GardenFence'}
for _name, _size in KIT.items():
    MODELS['kit/' + _name] = kit(50 if _name in FLAT else 600, size=_size)


class Refused(Exception):
    pass


# ---------------------------------------------------------------------------------------------------------------
# Reading

COMPONENT = {5120: ('b', 1), 5121: ('B', 1), 5122: ('h', 2), 5123: ('H', 2), 5125: ('I', 4), 5126: ('f', 4)}
WIDTH = {'SCALAR': 1, 'VEC2': 2, 'VEC3': 3, 'VEC4': 4, 'MAT4': 16}


def parse(data):
    if len(data) < 20:
        raise Refused('shorter than a glTF binary header')
    magic, version, length = struct.unpack_from('<III', data, 0)
    if magic != 0x46546C67 or version != 2:
        raise Refused('not a glTF 2.0 binary')
    if length != len(data):
        raise Refused('header says %d bytes, file has %d' % (length, len(data)))
    off, doc, binary = 12, None, b''
    while off < length:
        if off + 8 > length:
            raise Refused('chunk header at byte %d runs past the end' % off)
        clen, ctype = struct.unpack_from('<II', data, off)
        if off + 8 + clen > length:
            raise Refused('chunk at byte %d runs past the end' % off)
        chunk = data[off + 8: off + 8 + clen]
        if ctype == 0x4E4F534A:
            try:
                doc = json.loads(chunk.decode('utf-8'))
            except ValueError as e:
                raise Refused('JSON chunk: %s' % e)
        elif ctype == 0x004E4942:
            binary = chunk
        off += 8 + clen
    if doc is None:
        raise Refused('no JSON chunk')
    if doc.get('asset', {}).get('version') != '2.0':
        raise Refused('asset.version is not "2.0"')
    buffers = doc.get('buffers', [])
    if len(buffers) > 1 or (buffers and 'uri' in buffers[0]):
        raise Refused('buffers: only the one embedded buffer is supported')
    if buffers and buffers[0]['byteLength'] > len(binary):
        raise Refused('buffers[0]: byteLength %d but the binary chunk holds %d' % (buffers[0]['byteLength'],
                                                                                 len(binary)))
    for i, v in enumerate(doc.get('bufferViews', [])):
        end = v.get('byteOffset', 0) + v['byteLength']
        if v.get('buffer', 0) != 0 or end > len(binary):
            raise Refused('bufferViews[%d]: reads past the end of the buffer' % i)
    for i, a in enumerate(doc.get('accessors', [])):
        fmt, size = COMPONENT[a['componentType']]
        if 'bufferView' not in a or a['bufferView'] >= len(doc.get('bufferViews', [])):
            raise Refused('accessors[%d]: no buffer view' % i)
        v = doc['bufferViews'][a['bufferView']]
        stride = v.get('byteStride', size * WIDTH[a['type']])
        need = a.get('byteOffset', 0) + stride * (a['count'] - 1) + size * WIDTH[a['type']]
        if need > v['byteLength']:
            raise Refused('accessors[%d]: reads past the end of bufferViews[%d]' % (i, a['bufferView']))
    return doc, binary


def read(doc, binary, index):
    a = doc['accessors'][index]
    v = doc['bufferViews'][a['bufferView']]
    fmt, size = COMPONENT[a['componentType']]
    w = WIDTH[a['type']]
    stride = v.get('byteStride', size * w)
    base = v.get('byteOffset', 0) + a.get('byteOffset', 0)
    out = []
    for k in range(a['count']):
        out.append(struct.unpack_from('<%d%s' % (w, fmt), binary, base + k * stride))
    return out


def node_matrices(doc):
    """World matrix (column-major 4x4 as nested lists, row-major access m[r][c]) of every node."""
    nodes = doc.get('nodes', [])

    def local(n):
        if 'matrix' in n:
            m = n['matrix']
            return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
        t = n.get('translation', [0, 0, 0])
        x, y, z, w = n.get('rotation', [0, 0, 0, 1])
        s = n.get('scale', [1, 1, 1])
        r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
             [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
             [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
        return [[r[i][0] * s[0], r[i][1] * s[1], r[i][2] * s[2], t[i]] for i in range(3)] + [[0, 0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]
    world = [None] * len(nodes)
    parent = {}
    for i, n in enumerate(nodes):
        for ch in n.get('children', []):
            parent[ch] = i

    def get(i):
        if world[i] is None:
            m = local(nodes[i])
            world[i] = mul(get(parent[i]), m) if i in parent else m
        return world[i]
    return [get(i) for i in range(len(nodes))]


# ---------------------------------------------------------------------------------------------------------------
# Checking

def check(name, data, spec):
    """Returns a short summary (triangles, clips) or raises Refused naming the problem."""
    doc, binary = parse(data)
    nodes = doc.get('nodes', [])
    names = [n.get('name', '') for n in nodes]
    for n in spec.get('nodes', []):
        if n not in names:
            raise Refused('missing node "%s"' % n)
    if len(set(names)) != len(names):
        raise Refused('node names are not unique')
    if any('/' in n for n in names):
        raise Refused('a node name holds "/"')
    mats = [m.get('name', '') for m in doc.get('materials', [])]
    for m in spec.get('materials', []):
        if m not in mats:
            raise Refused('missing material "%s"' % m)
    # Geometry: triangles, joints, the ground.
    worlds = node_matrices(doc)
    tris, prims, low = 0, 0, math.inf
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    skinned = False
    for ni, n in enumerate(nodes):
        if 'mesh' not in n:
            continue
        m = worlds[ni] if 'skin' not in n else [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
        skinned = skinned or 'skin' in n
        for pi, p in enumerate(doc['meshes'][n['mesh']]['primitives']):
            where = 'meshes[%d].primitives[%d]' % (n['mesh'], pi)
            prims += 1
            if p.get('mode', 4) != 4:
                raise Refused('%s: not a triangle list' % where)
            attrs = p['attributes']
            if 'JOINTS_1' in attrs or 'WEIGHTS_1' in attrs:
                raise Refused('%s: more than four joints per vertex' % where)
            if ('JOINTS_0' in attrs) != ('skin' in n):
                raise Refused('%s: joints without a skin or a skin without joints' % where)
            count = doc['accessors'][p['indices']]['count'] if 'indices' in p else \
                doc['accessors'][attrs['POSITION']]['count']
            if count % 3:
                raise Refused('%s: index count %d is not whole triangles' % (where, count))
            tris += count // 3
            pos = read(doc, binary, attrs['POSITION'])
            if 'indices' in p:
                idx = [i[0] for i in read(doc, binary, p['indices'])]
                if idx and max(idx) >= len(pos):
                    raise Refused('%s: an index points past the vertices' % where)
                used = set(idx)
            else:
                used = range(len(pos))
            for i in used:
                x, y, z = pos[i]
                w = [m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3] for r in range(3)]
                low = min(low, w[1])
                lo = [min(a, b) for a, b in zip(lo, w)]
                hi = [max(a, b) for a, b in zip(hi, w)]
            if 'WEIGHTS_0' in attrs:
                for w in read(doc, binary, attrs['WEIGHTS_0']):
                    if abs(sum(w) - 1) > 0.01:
                        raise Refused('%s: weights that do not add up to one' % where)
    if 'size' in spec:
        box = [hi[k] - lo[k] for k in range(3)]
        centre = [(hi[k] + lo[k]) / 2 for k in (0, 2)]
        if any(abs(a - b) > 0.02 + 0.01 * b for a, b in zip(box, spec['size'])) or lo[1] > 1e-3 or \
                any(abs(x) > 0.02 for x in centre):
            raise Refused('stands in a box of %.2f x %.2f x %.2f centred at (%.2f, %.2f) from y = %.2f, not the '
                          '%.2f x %.2f x %.2f centred on the origin its colliders use' %
                          tuple(box + centre + [lo[1]] + list(spec['size'])))
    if tris > spec['budget']:
        raise Refused('%d triangles, over the budget of %d' % (tris, spec['budget']))
    if low < -1e-3:
        raise Refused('reaches y = %.4f, below the ground' % low)
    if prims > spec.get('max_primitives', 6):
        raise Refused('%d primitives (draw calls), more than %d' % (prims, spec.get('max_primitives', 6)))
    skins = doc.get('skins', [])
    if spec.get('static') and (skins or doc.get('animations')):
        raise Refused('a static model with a skin or clips')
    for s in skins:
        if len(s['joints']) > spec.get('max_joints', 24):
            raise Refused('%d joints, more than %d' % (len(s['joints']), spec.get('max_joints', 24)))
    if spec.get('clips') and not skinned:
        raise Refused('clips but no skinned mesh')
    # Clips.
    anims = {a.get('name'): a for a in doc.get('animations', [])}
    for clip in spec.get('clips', []):
        if clip not in anims:
            raise Refused('missing clip "%s"' % clip)
    for cname, a in anims.items():
        if not a['channels']:
            raise Refused('clip "%s" has no channels' % cname)
        allowed = spec.get('layer_clips', {}).get(cname)
        for ch in a['channels']:
            s = a['samplers'][ch['sampler']]
            if s.get('interpolation', 'LINEAR') not in ('LINEAR', 'STEP'):
                raise Refused('clip "%s": %s keys' % (cname, s['interpolation']))
            target = names[ch['target']['node']]
            if allowed is not None and target not in allowed:
                raise Refused('clip "%s" moves "%s", outside the joints of its layer' % (cname, target))
            if cname in LOOPS:
                vals = read(doc, binary, s['output'])
                first, last = vals[0], vals[-1]
                if ch['target']['path'] == 'rotation' and sum(a_ * b_ for a_, b_ in zip(first, last)) < 0:
                    last = tuple(-x for x in last)
                if max(abs(a_ - b_) for a_, b_ in zip(first, last)) > 1e-3:
                    raise Refused('looping clip "%s" ends away from its first pose on "%s"' % (cname, target))
    lengths = {}
    for cname, a in anims.items():
        lengths[cname] = max(read(doc, binary, s['input'])[-1][0] for s in a['samplers'])
    return tris, prims, lengths


def info(name):
    """Prints what prefabs need to know of a model: its bounds, where its snout tip and body centre are (skinned
    models: the Root joint), its joints and clips."""
    with open(os.path.join(HERE, name + '.glb'), 'rb') as f:
        doc, binary = parse(f.read())
    worlds = node_matrices(doc)
    lo, hi, tip = [math.inf] * 3, [-math.inf] * 3, None
    for ni, n in enumerate(doc.get('nodes', [])):
        if 'mesh' not in n:
            continue
        m = worlds[ni] if 'skin' not in n else [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
        for p in doc['meshes'][n['mesh']]['primitives']:
            for x, y, z in read(doc, binary, p['attributes']['POSITION']):
                w = [m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3] for r in range(3)]
                lo = [min(a, b) for a, b in zip(lo, w)]
                hi = [max(a, b) for a, b in zip(hi, w)]
                if tip is None or w[2] > tip[2]:
                    tip = w
    fmt = lambda v: '(%s)' % ', '.join('%.2f' % x for x in v)  # noqa: E731
    print('%s: size %s, from %s to %s, front tip %s' % (name, fmt([b - a for a, b in zip(lo, hi)]), fmt(lo),
                                                        fmt(hi), fmt(tip)))
    names = [n.get('name') for n in doc.get('nodes', [])]
    for s in doc.get('skins', []):
        root = [j for j in s['joints'] if names[j] == 'Root']
        if root:
            print('  body centre (Root) %s' % fmt([worlds[root[0]][r][3] for r in range(3)]))
        print('  joints: ' + ' '.join(names[j] for j in s['joints']))


def model_files():
    out = []
    for root, _, files in os.walk(HERE):
        for f in files:
            if f.endswith('.glb'):
                rel = os.path.relpath(os.path.join(root, f), HERE)[:-4].replace(os.sep, '/')
                out.append(rel)
    return sorted(out)


def run(names):
    files = model_files()
    failures = []
    if not names:
        names = sorted(set(files) | set(MODELS))
    for n in names:
        path = os.path.join(HERE, n + '.glb')
        if n not in MODELS:
            failures.append('%s.glb: no entry in check_models.py MODELS' % n)
            continue
        if not os.path.exists(path):
            failures.append('%s.glb: missing (run scripts/make_models)' % n)
            continue
        try:
            with open(path, 'rb') as f:
                tris, prims, lengths = check(n, f.read(), MODELS[n])
            clips = ' '.join('%s %.2fs' % (k, v) for k, v in sorted(lengths.items()))
            print('ok %-22s %5d triangles %d primitives %s' % (n, tris, prims, clips))
        except Refused as e:
            failures.append('%s.glb: %s' % (n, e))
    for f in failures:
        print('FAIL ' + f)
    return 1 if failures else 0


# ---------------------------------------------------------------------------------------------------------------
# Self-test: each fault on a copy of a good model must be refused.

def rebuild(doc, binary):
    js = json.dumps(doc).encode()
    js += b' ' * ((4 - len(js) % 4) % 4)
    out = struct.pack('<III', 0x46546C67, 2, 12 + 8 + len(js) + 8 + len(binary))
    return out + struct.pack('<II', len(js), 0x4E4F534A) + js + struct.pack('<II', len(binary), 0x004E4942) + binary


def selftest():
    with open(os.path.join(HERE, 'mouse.glb'), 'rb') as f:
        good = f.read()
    spec = MODELS['mouse']
    check('mouse', good, spec)

    def edit(fn):
        doc, binary = parse(good)
        out = fn(doc, binary)
        return rebuild(doc, out if isinstance(out, bytes) else binary)

    def prim(doc):
        return doc['meshes'][0]['primitives'][0]

    def lower(doc, binary):
        # Moves the first vertex of the first primitive below the ground.
        a = doc['accessors'][prim(doc)['attributes']['POSITION']]
        v = doc['bufferViews'][a['bufferView']]
        b = bytearray(binary)
        struct.pack_into('<f', b, v.get('byteOffset', 0) + a.get('byteOffset', 0) + 4, -0.5)
        return bytes(b)

    def rename(doc, old, new):
        for n in doc['nodes']:
            if n.get('name') == old:
                n['name'] = new

    cases = [
        ('truncated file', good[:len(good) - 40], 'file has'),
        ('broken buffer', edit(lambda d, b: d['bufferViews'][0].__setitem__('byteLength', len(b) + 4)),
         'past the end'),
        ('missing node', edit(lambda d, b: rename(d, 'Tail1', 'Tail')), 'missing node "Tail1"'),
        ('missing clip', edit(lambda d, b: [a.__setitem__('name', 'walk2') for a in d['animations']
                                            if a['name'] == 'walk']), 'missing clip "walk"'),
        ('fur renamed', edit(lambda d, b: [m.__setitem__('name', 'Coat') for m in d['materials']
                                           if m['name'] == 'Fur']), 'missing material "Fur"'),
        ('eight joints', edit(lambda d, b: prim(d)['attributes'].__setitem__(
            'JOINTS_1', prim(d)['attributes']['JOINTS_0'])), 'more than four joints'),
        ('below ground', edit(lower), 'below the ground'),
        ('over budget', good, 'over the budget'),
        ('hurt moves the tail', edit(lambda d, b: [a['channels'].append(dict(a['channels'][0], target={
            'node': [n['name'] for n in d['nodes']].index('Tail2'), 'path': 'rotation'}))
            for a in d['animations'] if a['name'] == 'hurt']), 'outside the joints of its layer'),
        ('cubic keys', edit(lambda d, b: [s.__setitem__('interpolation', 'CUBICSPLINE') for a in d['animations']
                                          for s in a['samplers']]), 'CUBICSPLINE'),
    ]
    bad = 0
    for label, data, expect in cases:
        s = dict(spec, budget=100) if label == 'over budget' else spec
        try:
            check('mouse', data, s)
            print('FAIL selftest %s: accepted' % label)
            bad += 1
        except Refused as e:
            if expect not in str(e):
                print('FAIL selftest %s: refused for another reason: %s' % (label, e))
                bad += 1
            else:
                print('ok selftest %s: %s' % (label, e))
    return 1 if bad else 0


if __name__ == '__main__':
    argv = sys.argv[1:]
    if argv[:1] == ['--selftest']:
        sys.exit(selftest())
    if argv[:1] == ['--info']:
        for n in argv[1:] or model_files():
            info(n)
        sys.exit(0)
    sys.exit(run(argv))
