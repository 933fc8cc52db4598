# Shared helpers of the model scripts: shapes built from explicit vertex lists, materials, a skeleton with skin
# weights, clips, and a deterministic export to .glb.
#
# Every shape is written in the game's model space (glTF's): +Y up, the model faces +Z, +X is the model's own
# left, 1 unit = the game's unit (the mouse stands 0.3 high). Blender is Z-up, so build() turns each point
# (x, y, z) into Blender's (x, -z, y); the exporter turns it back exactly.
#
# The scripts never use random numbers or Blender's mesh operators: every vertex, triangle, normal, texture
# coordinate and weight is computed here, so the same Blender writes the same bytes.
import bpy
import json
import math
import os
import struct
import sys

from mathutils import Matrix, Quaternion, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.environ.get('MODELS_OUT') or os.path.dirname(HERE)  # assets/models (or elsewhere to try things)
FPS = 30


# The game's shader lights colours as they are written (like assets/materials.json) with no gamma step, so the
# factors hold the display colour itself. Set LINEAR for a renderer that converts linear factors for display.
LINEAR = False


def rgb(hexstr, alpha=1.0):
    """A colour written as "#rrggbb"."""
    h = hexstr.lstrip('#')
    out = []
    for i in range(3):
        x = int(h[2 * i:2 * i + 2], 16) / 255.0
        if LINEAR:
            x = x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4
        out.append(x)
    return (out[0], out[1], out[2], alpha)


# ---------------------------------------------------------------------------------------------------------------
# Transforms (model space)

def T(pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    """Translation * rotation (degrees about X, then Y, then Z, as one frame: R = Rz Ry Rx) * scale."""
    if not isinstance(scale, (tuple, list)):
        scale = (scale, scale, scale)
    rx, ry, rz = (math.radians(a) for a in rot)
    r = Matrix.Rotation(rz, 4, 'Z') @ Matrix.Rotation(ry, 4, 'Y') @ Matrix.Rotation(rx, 4, 'X')
    s = Matrix.Diagonal((scale[0], scale[1], scale[2], 1.0))
    return Matrix.Translation(Vector(pos)) @ r @ s


def euler_q(rot):
    rx, ry, rz = (math.radians(a) for a in rot)
    return (Quaternion((0, 0, 1), rz) @ Quaternion((0, 1, 0), ry) @ Quaternion((1, 0, 0), rx))


# ---------------------------------------------------------------------------------------------------------------
# Parts: a vertex list with normals, texture coordinates, triangles, one material and optional skin weights.

class Part:
    def __init__(self, verts, normals, uvs, tris, mat):
        self.v = [Vector(p) for p in verts]
        self.n = [Vector(n).normalized() if Vector(n).length > 0 else Vector((0, 1, 0)) for n in normals]
        self.uv = list(uvs) if uvs else [(0.0, 0.0)] * len(self.v)
        self.t = list(tris)
        self.mat = mat
        self.w = None  # per vertex: {joint: weight}
        self.cell = None  # per triangle, for lathes and tubes: (ring, segment)

    def xform(self, m):
        nm = m.to_3x3().inverted_safe().transposed()
        self.v = [m @ p for p in self.v]
        self.n = [(nm @ n).normalized() for n in self.n]
        if m.to_3x3().determinant() < 0:
            self.t = [(a, c, b) for a, b, c in self.t]
        return self

    def weigh(self, fn):
        """fn: a dict {joint: weight} for every vertex, or a function of the vertex position giving one."""
        self.w = [dict(fn) if isinstance(fn, dict) else fn(p) for p in self.v]
        return self

    def bend(self, fn):
        """Moves every vertex by fn(position) -> new position (normals are kept: use for small shape edits)."""
        self.v = [Vector(fn(p)) for p in self.v]
        return self


def _ring_normals(points):
    """Normals of a 2D profile [(r, y)] revolved about Y: perpendicular to the profile, pointing outwards."""
    out = []
    n = len(points)
    for i in range(n):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, n - 1)]
        dr, dy = b[0] - a[0], b[1] - a[1]
        nr, ny = dy, -dr
        ln = math.hypot(nr, ny) or 1.0
        out.append((nr / ln, ny / ln))
    return out


def lathe(runs, segs, mat, arc=360.0, start=0.0):
    """A surface of revolution about +Y. runs: list of smooth profile runs [(r, y), ...]; neighbouring runs meet at
    a hard edge. Walk the cross-section with the solid on the left: up an outer wall, outwards along a bottom,
    inwards along a top, down an inner wall; the normals point to the right of the walk. Points with r == 0 close
    the surface with a fan."""
    if isinstance(runs[0][0], (int, float)):
        runs = [runs]
    verts, norms, uvs, tris, cells = [], [], [], [], []
    total = sum(len(r) for r in runs)
    k = 0
    cols = segs + 1
    for run in runs:
        rn = _ring_normals(run)
        base = len(verts)
        for j, ((r, y), (nr, ny)) in enumerate(zip(run, rn)):
            for i in range(cols):
                a = math.radians(start + arc * i / segs)
                ca, sa = math.sin(a), math.cos(a)  # angle 0 points to +Z
                verts.append((r * ca, y, r * sa))
                norms.append((nr * ca, ny, nr * sa))
                uvs.append((i / segs, 1.0 - (k + j) / max(total - 1, 1)))
        for j in range(len(run) - 1):
            r0, r1 = run[j][0], run[j + 1][0]
            for i in range(segs):
                a = base + j * cols + i
                b = a + 1
                c = a + cols
                d = c + 1
                if r0 > 1e-9 and r1 > 1e-9:
                    tris += [(a, b, c), (b, d, c)]
                    cells += [(k + j, i)] * 2
                elif r0 <= 1e-9 and r1 > 1e-9:
                    tris.append((a, c, d))
                    cells.append((k + j, i))
                elif r1 <= 1e-9 and r0 > 1e-9:
                    tris.append((a, c, b))
                    cells.append((k + j, i))
        k += len(run)
    part = Part(verts, norms, uvs, tris, mat)
    part.cell = cells  # (profile interval, segment) of each triangle, for painting bands and patches
    return part


def ellipsoid(center, radii, mat, segs=12, rings=8, rot=(0, 0, 0)):
    prof = []
    for j in range(rings + 1):
        a = -math.pi / 2 + math.pi * j / rings
        prof.append((math.cos(a) if 0 < j < rings else 0.0, math.sin(a)))
    return lathe(prof, segs, mat).xform(T(center, rot, radii))


def cylinder(center, radius, height, mat, segs=8, caps=True, rot=(0, 0, 0), top_radius=None):
    """A cylinder (or truncated cone) standing on its base centre's y - height/2, caps flat."""
    tr = radius if top_radius is None else top_radius
    h = height / 2
    runs = []
    if caps:
        runs.append([(0.0, -h), (radius, -h)])
    runs.append([(radius, -h), (tr, h)])
    if caps:
        runs.append([(tr, h), (0.0, h)])
    return lathe(runs, segs, mat).xform(T(center, rot))


def cone(base_center, radius, height, mat, segs=8, rot=(0, 0, 0), cap=True):
    runs = []
    if cap:
        runs.append([(0.0, 0.0), (radius, 0.0)])
    runs.append([(radius, 0.0), (0.0, height)])
    return lathe(runs, segs, mat).xform(T(base_center, rot))


def box(center, size, mat, rot=(0, 0, 0)):
    sx, sy, sz = (s / 2 for s in size)
    verts, norms, uvs, tris = [], [], [], []
    faces = [  # normal, u axis, v axis
        ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
        ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
    ]
    for n, u, v in faces:
        base = len(verts)
        for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] + cu * u[i] + cv * v[i] for i in range(3)]
            verts.append((p[0] * sx, p[1] * sy, p[2] * sz))
            norms.append(n)
            uvs.append(((cu + 1) / 2, 1 - (cv + 1) / 2))
        tris += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
    return Part(verts, norms, uvs, tris, mat).xform(T(center, rot))


def prism(poly, y0, y1, mat, top=True, bottom=True):
    """A convex polygon [(x, z)] extruded from y0 to y1, flat shaded."""
    verts, norms, uvs, tris = [], [], [], []
    n = len(poly)
    cx = sum(p[0] for p in poly) / n
    cz = sum(p[1] for p in poly) / n
    for y, ny, on in ((y1, 1, top), (y0, -1, bottom)):
        if not on:
            continue
        base = len(verts)
        for x, z in poly:
            verts.append((x, y, z)); norms.append((0, ny, 0)); uvs.append((x, z))
        tris += [(base, base + i, base + i + 1) for i in range(1, n - 1)]
    for i in range(n):
        (x0, z0), (x1, z1) = poly[i], poly[(i + 1) % n]
        nx, nz = (z1 - z0), -(x1 - x0)
        ln = math.hypot(nx, nz) or 1
        if nx * ((x0 + x1) / 2 - cx) + nz * ((z0 + z1) / 2 - cz) < 0:
            nx, nz = -nx, -nz
        nn = (nx / ln, 0, nz / ln)
        base = len(verts)
        for p in ((x0, y0, z0), (x1, y0, z1), (x1, y1, z1), (x0, y1, z0)):
            verts.append(p); norms.append(nn); uvs.append((0, 0))
        tris += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
    return Part(verts, norms, uvs, tris, mat)


def tube(points, radii, mat, segs=6, cap_start=False, cap_end=True, flat=None):
    """A tube along a polyline of points (model space) with a radius per point, smooth around. flat: optional
    scale of the cross-section's second axis (for flattened tails, legs and leaves). Ends closed by a pole."""
    pts = [Vector(p) for p in points]
    n = len(pts)
    tangents = []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        tangents.append((b - a).normalized())
    # Parallel transport of a frame along the line, starting from a fixed up reference.
    ref = Vector((0, 1, 0)) if abs(tangents[0].y) < 0.9 else Vector((1, 0, 0))
    u = (ref - tangents[0] * ref.dot(tangents[0])).normalized()
    frames = []
    for i in range(n):
        t = tangents[i]
        u = (u - t * u.dot(t)).normalized()
        frames.append((u, t.cross(u)))
    fl = 1.0 if flat is None else flat
    verts, norms, uvs, tris = [], [], [], []
    cols = segs + 1
    for i in range(n):
        u, v = frames[i]
        for k in range(cols):
            a = 2 * math.pi * k / segs
            d = u * math.cos(a) + v * (math.sin(a) * fl)
            nd = (u * math.cos(a) + v * (math.sin(a) / fl)).normalized()
            verts.append(pts[i] + d * radii[i])
            norms.append(nd)
            uvs.append((k / segs, i / (n - 1)))
    cells = []
    for i in range(n - 1):
        for k in range(segs):
            a = i * cols + k
            b = a + 1
            c = a + cols
            d = c + 1
            tris += [(a, b, c), (b, d, c)]
            cells += [(i, k)] * 2
    if cap_end:
        tip = len(verts)
        verts.append(pts[-1] + tangents[-1] * radii[-1] * 0.8)
        norms.append(tangents[-1])
        uvs.append((0.5, 1.0))
        a0 = (n - 1) * cols
        for k in range(segs):
            tris.append((a0 + k, a0 + k + 1, tip))
            cells.append((n - 1, k))
    if cap_start:
        tip = len(verts)
        verts.append(pts[0] - tangents[0] * radii[0] * 0.8)
        norms.append(-tangents[0])
        uvs.append((0.5, 0.0))
        for k in range(segs):
            tris.append((k + 1, k, tip))
            cells.append((-1, k))
    part = Part(verts, norms, uvs, tris, mat)
    part.cell = cells  # (section along the line, segment around) of each triangle
    return part


def torus(center, big, small, mat, segs=16, sides=6, rot=(0, 0, 0)):
    """A torus about +Y (lying flat), its hole along Y."""
    runs = []
    prof = []
    for j in range(sides + 1):
        a = math.pi * 2 * j / sides - math.pi / 2
        prof.append((big + small * math.cos(a), small * math.sin(a)))
    part = lathe([prof], segs, mat)
    # _ring_normals assumes the profile goes up on the outside; a full circle goes both ways, so use exact ones.
    cols = segs + 1
    for j in range(sides + 1):
        a = math.pi * 2 * j / sides - math.pi / 2
        for i in range(cols):
            ang = math.radians(360.0 * i / segs)
            part.n[j * cols + i] = Vector((math.cos(a) * math.sin(ang), math.sin(a), math.cos(a) * math.cos(ang)))
    return part.xform(T(center, rot))


def quad(corners, mat, normal=None):
    """A flat quad of four corners (counter-clockwise seen from its front)."""
    c = [Vector(p) for p in corners]
    n = normal or (c[1] - c[0]).cross(c[2] - c[0]).normalized()
    return Part(c, [n] * 4, [(0, 1), (1, 1), (1, 0), (0, 0)], [(0, 1, 2), (0, 2, 3)], None if mat is None else mat)


def merge(parts):
    """One part of several that share a material (fewer vertices to manage; same triangles)."""
    v, n, uv, t, w = [], [], [], [], []
    for p in parts:
        base = len(v)
        v += p.v; n += p.n; uv += p.uv
        t += [(a + base, b + base, c + base) for a, b, c in p.t]
        w += p.w if p.w is not None else [None] * len(p.v)
    out = Part(v, n, uv, t, parts[0].mat)
    out.w = w if any(x is not None for x in w) else None
    return out


# ---------------------------------------------------------------------------------------------------------------
# Skin weights

def chain(names, points, f=0.35):
    """Weights along a chain: names[i] drives the segment points[i] -> points[i + 1] (so there is one more point
    than names). A vertex goes with the segment nearest to it; near a joint it is shared half and half with the
    neighbouring segment's joint, fading over the fraction f of the segment."""
    pts = [Vector(p) for p in points]
    assert len(pts) == len(names) + 1

    def fn(p):
        best = None
        for i in range(len(names)):
            a, b = pts[i], pts[i + 1]
            ab = b - a
            t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-12)))
            d = (a + ab * t - p).length
            if best is None or d < best[0] - 1e-9:
                best = (d, i, t)
        _, i, t = best
        w = {names[i]: 1.0}
        if i + 1 < len(names) and t > 1 - f:
            s = 0.5 * ramp(t, 1 - f, 1)
            w[names[i]] -= s
            w[names[i + 1]] = s
        if i > 0 and t < f:
            s = 0.5 * ramp(f - t, 0, f)
            w[names[i]] -= s
            w[names[i - 1]] = s
        return w
    return fn


def blend(fn_a, fn_b, ta):
    """Weights that go from fn_a to fn_b as ta(position) goes from 1 to 0."""
    def fn(p):
        k = max(0.0, min(1.0, ta(p)))
        w = {}
        for j, x in fn_a(p).items():
            w[j] = w.get(j, 0.0) + x * k
        for j, x in fn_b(p).items():
            w[j] = w.get(j, 0.0) + x * (1 - k)
        return w
    return fn


def cycle(period, values, phase=0.0):
    """Keys of a looping clip track: it goes through values at even steps over the period, shifted by phase (a
    fraction of the period), and ends where it starts. Values are (pitch, yaw, roll) or (x, y, z)."""
    n = len(values)
    out = []
    for i in range(n + 1):
        f = (i / n + phase) % 1.0
        x = f * n
        k = int(x) % n
        r = x - int(x)
        v0, v1 = values[k], values[(k + 1) % n]
        out.append((period * i / n, tuple(a + (b - a) * r for a, b in zip(v0, v1))))
    return out


def ramp(x, lo, hi):
    if hi == lo:
        return 0.0 if x < lo else 1.0
    t = max(0.0, min(1.0, (x - lo) / (hi - lo)))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------------------------------------------
# Building the Blender scene

def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _TEXTURES.clear()
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.render.fps_base = 1.0
    scene.frame_start = 0
    scene.frame_end = 0
    for a in list(bpy.data.actions):
        bpy.data.actions.remove(a)


def to_b(p):
    return (p[0], -p[2], p[1])


_MATS = {}


def material(name, color, rough=0.7, metal=0.0, emissive=None, double=False, alpha=None):
    """A plain colour material. double: seen from both sides (thin things: whiskers, leaves, ears)."""
    m = bpy.data.materials.get(name) or bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    bsdf = nodes.get('Principled BSDF')
    col = color if len(color) == 4 else (*color, 1.0)
    if alpha is not None:
        col = (col[0], col[1], col[2], alpha)
    bsdf.inputs['Base Color'].default_value = col
    bsdf.inputs['Roughness'].default_value = rough
    bsdf.inputs['Metallic'].default_value = metal
    bsdf.inputs['Specular'].default_value = 0.3
    if alpha is not None:
        bsdf.inputs['Alpha'].default_value = alpha
        m.blend_method = 'BLEND'
    if emissive:
        bsdf.inputs['Emission'].default_value = (*emissive[:3], 1.0)
        bsdf.inputs['Emission Strength'].default_value = 1.0
    m.use_backface_culling = not double
    m.diffuse_color = col
    _MATS[name] = m
    return name


def _facing(p, tri):
    a, b, c = tri
    fn = (p.v[b] - p.v[a]).cross(p.v[c] - p.v[a])
    return tri if fn.dot(p.n[a] + p.n[b] + p.n[c]) >= 0 else (a, c, b)


def mesh_object(name, parts):
    """One mesh object holding every part; the exporter writes one primitive per material (sorted by name so the
    order does not depend on the order the parts were added)."""
    mats = sorted({p.mat for p in parts})
    verts, norms, uvs, tris, mat_idx, weights = [], [], [], [], [], []
    # Parts in material order, in the order given within one material. Each triangle is turned so that it faces
    # the way its vertices' normals point (the shapes above do not all wind the same way).
    for mi, mname in enumerate(mats):
        for p in parts:
            if p.mat != mname:
                continue
            p.t = [_facing(p, tri) for tri in p.t]
            base = len(verts)
            # Nothing goes below the ground: the soles of feet and the bottoms of round things are flattened.
            verts += [to_b((v[0], max(v[1], 0.0), v[2])) for v in p.v]
            norms += [to_b(n) for n in p.n]
            uvs += p.uv
            tris += [(a + base, b + base, c + base) for a, b, c in p.t]
            mat_idx += [mi] * len(p.t)
            weights += p.w if p.w is not None else [None] * len(p.v)
    me = bpy.data.meshes.new(name)
    me.from_pydata(verts, [], tris)
    for m in mats:
        me.materials.append(_MATS[m])
    me.polygons.foreach_set('material_index', mat_idx)
    me.polygons.foreach_set('use_smooth', [True] * len(tris))
    uvl = me.uv_layers.new(name='UVMap')
    for poly in me.polygons:
        for li in poly.loop_indices:
            u, v = uvs[me.loops[li].vertex_index]
            uvl.data[li].uv = (u, 1.0 - v)
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.pi
    me.normals_split_custom_set_from_vertices([tuple(n) for n in norms])
    me.validate(clean_customdata=False)
    me.update()
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    if any(w is not None for w in weights):
        groups = {}
        for i, w in enumerate(weights):
            if not w:
                continue
            items = sorted(((x, j) for j, x in w.items() if x > 1e-4), key=lambda a: (-a[0], a[1]))[:4]
            s = sum(x for x, _ in items)
            for x, j in items:
                groups.setdefault(j, []).append((i, x / s))
        for j in sorted(groups):
            vg = ob.vertex_groups.new(name=j)
            for i, x in groups[j]:
                vg.add([i], x, 'REPLACE')
    return ob


class Skeleton:
    """Joints as (name, head, tail, parent) in model space. Clips rotate a joint about the model's axes as they are
    in the rest pose (pitch about X: positive tips the front down; yaw about Y; roll about Z) and move the root."""

    def __init__(self, name, joints):
        self.joints = joints
        arm = bpy.data.armatures.new(name)
        ob = bpy.data.objects.new(name, arm)
        bpy.context.scene.collection.objects.link(ob)
        bpy.context.view_layer.objects.active = ob
        bpy.ops.object.mode_set(mode='EDIT')
        for jname, head, tail, parent in joints:
            eb = arm.edit_bones.new(jname)
            eb.head = to_b(head)
            eb.tail = to_b(tail)
            eb.roll = 0.0
            if parent:
                eb.parent = arm.edit_bones[parent]
                eb.use_connect = False
        bpy.ops.object.mode_set(mode='OBJECT')
        self.ob = ob
        self.rest = {b.name: b.matrix_local.to_3x3() for b in arm.bones}
        for pb in ob.pose.bones:
            pb.rotation_mode = 'QUATERNION'

    def skin(self, mesh_ob):
        mesh_ob.parent = self.ob
        mod = mesh_ob.modifiers.new('Skin', 'ARMATURE')
        mod.object = self.ob

    def _local_q(self, joint, rot):
        # rot in model axes -> Blender armature axes -> the bone's rest frame.
        q = euler_q(rot)
        qb = Quaternion((q.w, q.x, -q.z, q.y))  # the same turn written in Blender's axes
        r = self.rest[joint]
        return (r.inverted() @ qb.to_matrix() @ r).to_quaternion()

    def _local_v(self, joint, off):
        return self.rest[joint].inverted() @ Vector(to_b(off))

    def clip(self, name, length, keys, moves=None):
        """keys: {joint: [(time, (pitch, yaw, roll)), ...]}; moves: {joint: [(time, (x, y, z)), ...]} offsets in
        model space. Times in seconds (whole frames at 30 per second); keys are linear."""
        act = bpy.data.actions.new(name)
        act.use_fake_user = True
        self.ob.animation_data_create()
        self.ob.animation_data.action = act
        for joint in sorted(keys):
            pb = self.ob.pose.bones[joint]
            prev = None
            for t, rot in keys[joint]:
                q = self._local_q(joint, rot)
                if prev is not None and prev.dot(q) < 0:
                    q = -q
                prev = q
                pb.rotation_quaternion = q
                pb.keyframe_insert('rotation_quaternion', frame=round(t * FPS), group=joint)
        for joint in sorted(moves or {}):
            pb = self.ob.pose.bones[joint]
            for t, off in moves[joint]:
                pb.location = self._local_v(joint, off)
                pb.keyframe_insert('location', frame=round(t * FPS), group=joint)
        for fc in act.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = 'LINEAR'
        self.ob.animation_data.action = None
        for pb in self.ob.pose.bones:
            pb.rotation_quaternion = (1, 0, 0, 0)
            pb.location = (0, 0, 0)
        _CLIP_JOINTS[name] = sorted(set(keys) | set(moves or {}))
        _CLIP_MOVES[name] = sorted(moves or {})
        _CLIP_LENGTH[name] = length


_CLIP_JOINTS = {}
_CLIP_MOVES = {}
_CLIP_LENGTH = {}


# ---------------------------------------------------------------------------------------------------------------
# Export

def _read_glb(path):
    with open(path, 'rb') as f:
        data = f.read()
    magic, version, length = struct.unpack_from('<III', data, 0)
    assert magic == 0x46546C67 and version == 2
    off = 12
    doc, binary = None, b''
    while off < length:
        clen, ctype = struct.unpack_from('<II', data, off)
        chunk = data[off + 8: off + 8 + clen]
        if ctype == 0x4E4F534A:
            doc = json.loads(chunk.decode('utf-8'))
        elif ctype == 0x004E4942:
            binary = chunk
        off += 8 + clen
    return doc, binary


def _write_glb(path, doc, binary):
    js = json.dumps(doc, separators=(',', ':'), sort_keys=False).encode('utf-8')
    js += b' ' * ((4 - len(js) % 4) % 4)
    binary += b'\0' * ((4 - len(binary) % 4) % 4)
    total = 12 + 8 + len(js) + (8 + len(binary) if binary else 0)
    with open(path, 'wb') as f:
        f.write(struct.pack('<III', 0x46546C67, 2, total))
        f.write(struct.pack('<II', len(js), 0x4E4F534A))
        f.write(js)
        if binary:
            f.write(struct.pack('<II', len(binary), 0x004E4942))
            f.write(binary)


def _tidy(path):
    """Leaves in each clip only the channels of the joints its keys name (the exporter samples every joint), so a
    clip on a layer of its own (the hurt flinch) moves only its joints; drops the buffers nothing uses then."""
    doc, binary = _read_glb(path)
    nodes = doc.get('nodes', [])
    for anim in doc.get('animations', []):
        keep = set(_CLIP_JOINTS.get(anim['name'], []))
        chans, samplers, remap = [], [], {}
        moved = set(_CLIP_MOVES.get(anim['name'], []))
        for ch in anim['channels']:
            node = nodes[ch['target']['node']]
            path_ = ch['target']['path']
            if keep and node.get('name') not in keep:
                continue
            if path_ == 'scale' or (path_ == 'translation' and node.get('name') not in moved):
                continue
            s = ch['sampler']
            if s not in remap:
                remap[s] = len(samplers)
                samplers.append(anim['samplers'][s])
            chans.append({'sampler': remap[s], 'target': ch['target']})
        anim['channels'] = chans
        anim['samplers'] = samplers
    # Rebuild accessors/bufferViews/buffer keeping only those referenced.
    used = set()

    def mark(i):
        if i is not None:
            used.add(i)
    for m in doc.get('meshes', []):
        for pr in m['primitives']:
            for a in pr['attributes'].values():
                mark(a)
            mark(pr.get('indices'))
    for s in doc.get('skins', []):
        mark(s.get('inverseBindMatrices'))
    for anim in doc.get('animations', []):
        for s in anim['samplers']:
            mark(s['input'])
            mark(s['output'])
    acc_map = {}
    new_acc, new_views, out = [], [], bytearray()
    for i in sorted(used):
        acc = dict(doc['accessors'][i])
        view = doc['bufferViews'][acc['bufferView']]
        blob = binary[view.get('byteOffset', 0): view.get('byteOffset', 0) + view['byteLength']]
        while len(out) % 4:
            out.append(0)
        nv = {'buffer': 0, 'byteOffset': len(out), 'byteLength': len(blob)}
        if 'target' in view:
            nv['target'] = view['target']
        if 'byteStride' in view:
            nv['byteStride'] = view['byteStride']
        out += blob
        acc['bufferView'] = len(new_views)
        new_views.append(nv)
        acc_map[i] = len(new_acc)
        new_acc.append(acc)
    for m in doc.get('meshes', []):
        for pr in m['primitives']:
            pr['attributes'] = {k: acc_map[v] for k, v in pr['attributes'].items()}
            if 'indices' in pr:
                pr['indices'] = acc_map[pr['indices']]
    for s in doc.get('skins', []):
        if 'inverseBindMatrices' in s:
            s['inverseBindMatrices'] = acc_map[s['inverseBindMatrices']]
    for anim in doc.get('animations', []):
        for s in anim['samplers']:
            s['input'] = acc_map[s['input']]
            s['output'] = acc_map[s['output']]
    doc['accessors'] = new_acc
    doc['bufferViews'] = new_views
    _add_textures(doc, out)
    doc['buffers'] = [{'byteLength': len(out)}]
    doc.get('scenes', [{}])[0].pop('extras', None)
    doc.pop('extras', None)
    # Plain materials: the exporter's specular and index-of-refraction extensions say nothing the game uses.
    for m in doc.get('materials', []):
        m.pop('extensions', None)
    doc.pop('extensionsUsed', None)
    _write_glb(path, doc, bytes(out))


def export(rel_name):
    """Writes assets/models/<rel_name>.glb from the current scene."""
    path = os.path.join(OUT_DIR, rel_name + '.glb')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    has_anim = bool(bpy.data.actions)
    bpy.ops.export_scene.gltf(
        filepath=path, check_existing=False, export_format='GLB', export_yup=True,
        export_texcoords=True, export_normals=True, export_tangents=False, export_colors=False,
        export_materials='EXPORT', export_image_format='NONE', export_cameras=False, export_lights=False,
        export_extras=False, export_apply=False, use_selection=False,
        export_animations=has_anim, export_frame_range=False, export_force_sampling=True,
        export_nla_strips=True, export_anim_single_armature=True, export_reset_pose_bones=True,
        export_optimize_animation_size=False, export_def_bones=False, export_current_frame=False,
        export_skins=True, export_all_influences=False, export_morph=False)
    _tidy(path)
    print('wrote', path)
    return path


def args():
    return sys.argv[sys.argv.index('--') + 1:] if '--' in sys.argv else []


def paint(part, fn):
    """Splits a part by material: fn(centre of a triangle, its index, the part) -> material name. Returns one part
    per material, all sharing the vertices (unused ones are not written), so the shading stays continuous."""
    groups = {}
    for i, (a, b, c_) in enumerate(part.t):
        centre = (part.v[a] + part.v[b] + part.v[c_]) / 3
        groups.setdefault(fn(centre, i, part) or part.mat, []).append(((a, b, c_), i))
    out = []
    for mat in sorted(groups):
        p = Part([], [], None, [], mat)
        p.v, p.n, p.uv, p.w = part.v, part.n, part.uv, part.w
        p.t = [tri for tri, _ in groups[mat]]
        out.append(p)
    return out


def save(rel, parts, node=None):
    """A static model: every part in one mesh node (one primitive per material), written to <rel>.glb."""
    mesh_object(node or rel.split('/')[-1].capitalize(), [p for p in parts if p.t])
    return export(rel)


def run(builders):
    """Runs the builders a family script names {model: function}, those given on the command line or all."""
    names = args() or sorted(builders)
    for n in names:
        if n not in builders:
            raise SystemExit('no model named %s here (have: %s)' % (n, ', '.join(sorted(builders))))
    for n in names:
        reset()
        builders[n]()


def flat_poly(points, y, mat, up=True):
    """A flat convex polygon [(x, z)] at height y facing up (or down)."""
    v = [(x, y, z) for x, z in points]
    n = (0, 1 if up else -1, 0)
    tris = [(0, i, i + 1) for i in range(1, len(points) - 1)]
    return Part(v, [n] * len(v), [(x, z) for x, z in points], tris, mat)


def facet(part):
    """The same shape flat shaded: every triangle gets vertices of its own with the face's normal (for square
    legs, knobs and other things that should show their edges)."""
    v, n, uv, t, w = [], [], [], [], []
    for a, b, c_ in part.t:
        fn = (part.v[b] - part.v[a]).cross(part.v[c_] - part.v[a])
        if fn.dot(part.n[a] + part.n[b] + part.n[c_]) < 0:
            fn = -fn
        fn = fn.normalized() if fn.length > 0 else part.n[a]
        base = len(v)
        for i in (a, b, c_):
            v.append(part.v[i]); n.append(fn); uv.append(part.uv[i])
            if part.w is not None:
                w.append(part.w[i])
        t.append((base, base + 1, base + 2))
    out = Part(v, n, uv, t, part.mat)
    out.w = w or None
    return out


# ---------------------------------------------------------------------------------------------------------------
# Textures: small images drawn by the scripts (pure functions of the pixel position, no randomness), stored in the
# .glb as PNG. Used where a piece is scaled by the level (unit floors and walls), so the pattern repeats instead of
# stretching.

_TEXTURES = {}

# glTF sampler values
FILTER_NEAREST, FILTER_LINEAR, WRAP_REPEAT = 9728, 9729, 10497


def png(width, height, pixel):
    """PNG bytes of an RGB image; pixel(x, y) -> (r, g, b) in 0..255, y = 0 the top row (texture v = 0)."""
    import zlib
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    head = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) +
            chunk(b'IEND', b''))


def textured(name, image, rough=0.8, filt=FILTER_LINEAR):
    """A material showing an image (PNG bytes) that repeats; its colour factor is white."""
    material(name, (1.0, 1.0, 1.0, 1.0), rough=rough)
    _TEXTURES[name] = (image, filt)
    return name


def hash01(x, y, seed=0):
    """A fixed pseudo-random value in [0, 1) for a grid cell (an integer hash: the same every run)."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def _add_textures(doc, out):
    if not _TEXTURES:
        return
    mats = doc.get('materials', [])
    for m in mats:
        if m.get('name') not in _TEXTURES:
            continue
        image, filt = _TEXTURES[m['name']]
        while len(out) % 4:
            out.append(0)
        doc['bufferViews'].append({'buffer': 0, 'byteOffset': len(out), 'byteLength': len(image)})
        out += image
        doc.setdefault('images', []).append({'bufferView': len(doc['bufferViews']) - 1, 'mimeType': 'image/png',
                                             'name': m['name']})
        doc.setdefault('samplers', []).append({'magFilter': filt, 'minFilter': filt, 'wrapS': WRAP_REPEAT,
                                               'wrapT': WRAP_REPEAT})
        doc.setdefault('textures', []).append({'sampler': len(doc['samplers']) - 1,
                                               'source': len(doc['images']) - 1})
        pbr = m.setdefault('pbrMetallicRoughness', {})
        pbr['baseColorTexture'] = {'index': len(doc['textures']) - 1}
        pbr['baseColorFactor'] = [1.0, 1.0, 1.0, 1.0]
