# Renders a look at some models (not part of the build): they stand in a row on a grey floor, seen from the
# front-left and above, with the workbench renderer.
#   blender --background --python assets/models/src/preview.py -- OUT.png [--clip NAME@SECONDS]
#       [--views front,side,cam,back,top] MODEL...
# Up to four views go into one 1280x720 picture (two by two).
import os
import sys

import bpy
import numpy

if not hasattr(numpy, "bool"):
    numpy.bool = bool  # the importer of this Blender still uses the old alias

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

a = c.args()
out = a.pop(0)
clip = None
views = ['front', 'side', 'cam', 'back']
names = []
while a:
    x = a.pop(0)
    if x == '--clip':
        clip = a.pop(0)
    elif x == '--views':
        views = a.pop(0).split(',')
    else:
        names.append(x)
c.reset()
x = 0.0
width_total = 0.0
objs = []
poses = []
for n in names:
    # NAME or NAME@CLIP@SECONDS: the model posed at that moment of one of its clips.
    own = None
    if '@' in n:
        n, cn, ct = n.split('@')
        own = (cn, float(ct))
    before = set(bpy.data.objects)
    acts_before = set(bpy.data.actions)
    bpy.ops.import_scene.gltf(filepath=os.path.join(c.OUT_DIR, n + '.glb'))
    new = [o for o in bpy.data.objects if o not in before]
    new_acts = [ac for ac in bpy.data.actions if ac not in acts_before]
    if own:
        for o in new:
            if o.type == 'ARMATURE':
                for ac in new_acts:
                    if ac.name.split('_')[0].split('.')[0] == own[0]:
                        o.animation_data_create()
                        o.animation_data.action = ac
                        poses.append((o, ac, own[1]))
                        break
    bpy.context.view_layer.update()
    roots = [o for o in new if o.parent is None]
    # Size from the mesh bounds.
    xs = []
    for o in new:
        if o.type == 'MESH':
            for v in o.bound_box:
                xs.append((o.matrix_world @ c.Vector(v)))
    minx = min(v.x for v in xs); maxx = max(v.x for v in xs)
    w = maxx - minx
    for r in roots:
        r.location.x += x - minx
    objs.append((n, new, x, w, xs))
    x += w + 0.15 * max(w, 0.3)
    if clip:
        cname, t = clip.split('@')
        for o in new:
            if o.type == 'ARMATURE':
                acts = [ac for ac in bpy.data.actions if ac.name.startswith(cname)]
                if acts:
                    o.animation_data_create()
                    o.animation_data.action = acts[0]
bpy.context.scene.frame_set(round(float(clip.split('@')[1]) * 30) if clip else 0)
for o, ac, t in poses:
    # Each posed model takes its pose at its own moment: sample the scene there, keep the pose, drop the action.
    bpy.context.scene.frame_set(int(round(ac.frame_range[0] + t * 30)))
    pose = {pb.name: (pb.location.copy(), pb.rotation_quaternion.copy(), pb.scale.copy()) for pb in o.pose.bones}
    o.animation_data.action = None
    for pb in o.pose.bones:
        pb.location, pb.rotation_quaternion, pb.scale = pose[pb.name]
bpy.context.view_layer.update()
allv = []
for _, new, _, _, _ in objs:
    for o in new:
        if o.type == 'MESH':
            allv += [o.matrix_world @ c.Vector(v) for v in o.bound_box]
lo = c.Vector((min(v.x for v in allv), min(v.y for v in allv), min(v.z for v in allv)))
hi = c.Vector((max(v.x for v in allv), max(v.y for v in allv), max(v.z for v in allv)))
centre = (lo + hi) / 2
size = max(hi.x - lo.x, hi.y - lo.y, hi.z)
centre.z = hi.z * 0.45
bpy.ops.mesh.primitive_plane_add(size=size * 30, location=(centre.x, centre.y, 0))
cam = bpy.data.cameras.new('cam')
cam.lens = 50
co = bpy.data.objects.new('cam', cam)
bpy.context.scene.collection.objects.link(co)
bpy.context.scene.camera = co
sc = bpy.context.scene
sc.render.engine = 'BLENDER_WORKBENCH'
sc.display.shading.light = 'STUDIO'
sc.display.shading.color_type = 'MATERIAL'
sc.display.shading.show_shadows = True
sc.display.shading.show_cavity = False
W, H = (1280, 720) if len(views) == 1 else (640, 360)
sc.render.resolution_x = W
sc.render.resolution_y = H
import numpy as np  # noqa: E402
grid = np.zeros((720, 1280, 4), dtype=np.float32)
for k, view in enumerate(views):
    cd = c.Vector({'front': (0.35, -1.0, 0.45), 'side': (1.0, 0.0, 0.2), 'top': (0.01, -0.2, 1.0),
                   'back': (-0.35, 1.0, 0.6), 'cam': (0.0, 1.0, 0.514)}[view]).normalized()
    dist = size * 2.1 + 0.2
    co.location = centre + cd * dist
    co.rotation_euler = (centre - co.location).to_track_quat('-Z', 'Y').to_euler()
    tmp = out + '.%d.png' % k
    sc.render.filepath = tmp
    bpy.ops.render.render(write_still=True)
    img = bpy.data.images.load(tmp)
    px = np.array(img.pixels[:], dtype=np.float32).reshape(H, W, 4)
    gx, gy = (k % 2) * 640, (1 - k // 2) * 360
    if len(views) == 1:
        grid = px
    else:
        grid[gy:gy + H, gx:gx + W] = px
    os.remove(tmp)
res = bpy.data.images.new('grid', 1280, 720, alpha=True)
res.pixels = grid.ravel().tolist()
res.filepath_raw = out
res.file_format = 'PNG'
res.save()
