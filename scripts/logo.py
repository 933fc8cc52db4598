# Blender script for scripts/make_logo: the title logo, rendered with Cycles on a clear ground.
import math
import sys

import bpy

out = sys.argv[sys.argv.index('--') + 1]
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'

bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene
scene.render.engine = 'CYCLES'
scene.cycles.samples = 24
scene.cycles.use_denoising = False
scene.cycles.seed = 1
scene.render.resolution_x, scene.render.resolution_y = 900, 300
scene.render.film_transparent = True
scene.render.image_settings.color_mode = 'RGBA'
scene.render.image_settings.compression = 100
scene.view_settings.view_transform = 'Standard'


def material(name, rgb, rough=0.4):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    b = m.node_tree.nodes['Principled BSDF']
    b.inputs['Base Color'].default_value = (*rgb, 1)
    b.inputs['Roughness'].default_value = rough
    return m


def srgb(h):
    c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    return tuple(x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4 for x in c)


font = bpy.data.fonts.load(FONT)
cheese = material('cheese', srgb('ffc93a'), 0.35)
crust = material('crust', srgb('3a2112'), 0.6)
fur = material('fur', srgb('9a8a80'), 0.7)
pink = material('pink', srgb('f2a0a8'), 0.5)
dark = material('dark', srgb('141010'), 0.2)


def text(body, size, z, mat, extrude, bevel, y=0.0, x=0.0):
    bpy.ops.object.text_add(location=(x, y, z), rotation=(math.radians(90), 0, 0))
    t = bpy.context.object
    t.data.body = body
    t.data.font = font
    t.data.size = size
    t.data.align_x = 'CENTER'
    t.data.align_y = 'CENTER'
    t.data.extrude = extrude
    t.data.bevel_depth = bevel
    t.data.bevel_resolution = 3
    t.data.space_character = 0.92
    t.data.materials.append(mat)
    return t


# The words: a cheese face with a thick dark edge behind it, the letters a little tilted as if bouncing.
text('Mousegame', 1.0, 0.0, cheese, 0.10, 0.02)
text('Mousegame', 1.0, 0.0, crust, 0.02, 0.085, y=0.2)


def sphere(loc, scale, mat):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=32, ring_count=16, location=loc)
    o = bpy.context.object
    o.scale = scale
    o.data.materials.append(mat)
    bpy.ops.object.shade_smooth()
    return o


# A mouse peeking over the first letters: head, two round ears (pink inside), eyes and a nose.
hx, hz = -1.95, 0.55
sphere((hx, 0.3, hz), (0.34, 0.3, 0.28), fur)
for side in (-1, 1):
    sphere((hx + side * 0.27, 0.36, hz + 0.27), (0.2, 0.05, 0.2), fur)
    sphere((hx + side * 0.27, 0.31, hz + 0.27), (0.13, 0.03, 0.13), pink)
    sphere((hx + side * 0.12, 0.02, hz + 0.06), (0.05, 0.03, 0.06), dark)
sphere((hx, -0.02, hz - 0.06), (0.05, 0.04, 0.04), pink)

cam = bpy.data.objects.new('camera', bpy.data.cameras.new('camera'))
scene.collection.objects.link(cam)
scene.camera = cam
cam.location = (0.1, -12, 0.28)
cam.rotation_euler = (math.radians(90), 0, 0)
cam.data.type = 'ORTHO'
cam.data.ortho_scale = 5.9

sun = bpy.data.objects.new('sun', bpy.data.lights.new('sun', 'SUN'))
scene.collection.objects.link(sun)
sun.data.energy = 3.5
sun.rotation_euler = (math.radians(60), math.radians(-25), math.radians(-20))
world = bpy.data.worlds.new('world')
scene.world = world
world.use_nodes = True
world.node_tree.nodes['Background'].inputs['Strength'].default_value = 0.9

scene.render.filepath = out
bpy.ops.render.render(write_still=True)
