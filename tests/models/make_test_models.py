#!/usr/bin/env python3
"""Writes the small glTF binaries the model tests read, so the tests need no modelling tool.

    python3 tests/models/make_test_models.py      (writes tests/models/*.glb)

critter.glb: a skinned two-primitive body ("Fur" and "Eye") under a node hierarchy Root > Hips > Head, plus an
    unskinned "Hat" on the head; a 2x2 texture with a nearest/clamp sampler on the eye; a skin of the three joints;
    animations "walk" (linear translation of Hips, rotation of Head) and "blink" (step scale of Head).
broken_buffer.glb: like critter, but an accessor reads past the end of its buffer view.
missing_node.glb: like critter, but an animation channel targets a node that is not there.
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png_2x2():
    # Each row: a filter byte, then RGBA pixels: red, green; blue, half-transparent white.
    raw = bytes([0, 255, 0, 0, 255, 0, 255, 0, 255]) + bytes([0, 0, 0, 255, 255, 255, 255, 255, 128])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Bin:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def view(self, blob):
        while len(self.data) % 4:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)})
        self.data += blob
        return len(self.views) - 1

    def accessor(self, fmt, comp, kind, values, per):
        blob = b"".join(struct.pack("<" + fmt * per, *v) if per > 1 else struct.pack("<" + fmt, v) for v in values)
        acc = {"bufferView": self.view(blob), "componentType": comp, "count": len(values), "type": kind}
        if kind == "VEC3" and comp == 5126:
            acc["min"] = [min(v[i] for v in values) for i in range(3)]
            acc["max"] = [max(v[i] for v in values) for i in range(3)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


FLOAT, UBYTE, USHORT = 5126, 5121, 5123


def critter():
    b = Bin()
    # The body: a box from y 0 to 1, x -0.5..0.5 (glTF's +x), z -1..1; front face (z = 1) and top only, enough to
    # see winding and mirroring. Vertices 0-3 front, 4-7 top.
    body_pos = [(0.5, 0, 1), (-0.5, 0, 1), (-0.5, 1, 1), (0.5, 1, 1),
                (0.5, 1, 1), (-0.5, 1, 1), (-0.5, 1, -1), (0.5, 1, -1)]
    body_nrm = [(0, 0, 1)] * 4 + [(0, 1, 0)] * 4
    # Counter-clockwise seen from outside in glTF's right-handed space.
    body_idx = [0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6]
    joints = [(0, 1, 0, 0)] * 4 + [(2, 1, 0, 0)] * 4
    weights = [(0.5, 0.5, 0, 0)] * 4 + [(1, 0, 0, 0)] * 4
    colors = [(1, 1, 1, 1)] * 8
    eye_pos = [(0.2, 0.8, 1.01), (0.1, 0.8, 1.01), (0.1, 0.9, 1.01)]
    eye_uv = [(0, 0), (1, 0), (1, 1)]
    a_pos = b.accessor("f", FLOAT, "VEC3", body_pos, 3)
    a_nrm = b.accessor("f", FLOAT, "VEC3", body_nrm, 3)
    a_col = b.accessor("f", FLOAT, "VEC4", colors, 4)
    a_jnt = b.accessor("B", UBYTE, "VEC4", joints, 4)
    a_wgt = b.accessor("f", FLOAT, "VEC4", weights, 4)
    a_idx = b.accessor("H", USHORT, "SCALAR", body_idx, 1)
    a_epos = b.accessor("f", FLOAT, "VEC3", eye_pos, 3)
    a_euv = b.accessor("f", FLOAT, "VEC2", eye_uv, 2)
    a_ejnt = b.accessor("B", UBYTE, "VEC4", [(2, 0, 0, 0)] * 3, 4)
    a_ewgt = b.accessor("f", FLOAT, "VEC4", [(1, 0, 0, 0)] * 3, 4)
    hat_pos = [(0, 0, 0), (0.1, 0, 0), (0, 0.1, 0)]
    a_hat = b.accessor("f", FLOAT, "VEC3", hat_pos, 3)
    # Inverse bind matrices: Root at the origin, Hips at y 0.5, Head at y 1 (column-major).
    def translate_inv(y):
        return (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1)
    a_ibm = b.accessor("f", FLOAT, "MAT4", [translate_inv(0), translate_inv(0.5), translate_inv(1)], 16)
    # Animations.
    a_t = b.accessor("f", FLOAT, "SCALAR", [0, 0.5, 1], 1)
    a_hips = b.accessor("f", FLOAT, "VEC3", [(0, 0.5, 0), (1, 0.5, 0), (0, 0.5, 0)], 3)
    s = 0.70710678
    # The head turns 90 degrees about +y at 0.5 s (glTF space).
    a_head = b.accessor("f", FLOAT, "VEC4", [(0, 0, 0, 1), (0, s, 0, s), (0, 0, 0, 1)], 4)
    a_t2 = b.accessor("f", FLOAT, "SCALAR", [0, 0.25, 0.5], 1)
    a_blink = b.accessor("f", FLOAT, "VEC3", [(1, 1, 1), (1, 0.2, 1), (1, 1, 1)], 3)
    image_view = b.view(png_2x2())

    doc = {
        "asset": {"version": "2.0", "generator": "make_test_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0, 4]}],
        "nodes": [
            {"name": "Root", "children": [1]},
            {"name": "Hips", "translation": [0, 0.5, 0], "children": [2]},
            {"name": "Head", "translation": [0, 0.5, 0], "children": [3]},
            {"name": "Hat", "translation": [0.25, 0.1, 0], "mesh": 1},
            {"name": "Skin", "mesh": 0, "skin": 0},
        ],
        "meshes": [
            {"name": "Body", "primitives": [
                {"attributes": {"POSITION": a_pos, "NORMAL": a_nrm, "COLOR_0": a_col, "JOINTS_0": a_jnt,
                                "WEIGHTS_0": a_wgt}, "indices": a_idx, "material": 0},
                {"attributes": {"POSITION": a_epos, "TEXCOORD_0": a_euv, "JOINTS_0": a_ejnt, "WEIGHTS_0": a_ewgt},
                 "material": 1},
            ]},
            {"name": "Hat", "primitives": [{"attributes": {"POSITION": a_hat}, "material": 2}]},
        ],
        "materials": [
            {"name": "Fur", "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.4, 0.3, 1], "metallicFactor": 0,
                                                     "roughnessFactor": 0.9}},
            {"name": "Eye", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1],
                                                     "baseColorTexture": {"index": 0}},
             "emissiveFactor": [0.2, 0.1, 0], "alphaMode": "MASK", "alphaCutoff": 0.3, "doubleSided": True},
            {"name": "Hat", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 0.5]}, "alphaMode": "BLEND"},
        ],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728, "wrapS": 33071, "wrapT": 33071}],
        "images": [{"bufferView": image_view, "mimeType": "image/png"}],
        "skins": [{"joints": [0, 1, 2], "inverseBindMatrices": a_ibm, "skeleton": 0}],
        "animations": [
            {"name": "walk", "samplers": [{"input": a_t, "output": a_hips, "interpolation": "LINEAR"},
                                          {"input": a_t, "output": a_head}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                          {"sampler": 1, "target": {"node": 2, "path": "rotation"}}]},
            {"name": "blink", "samplers": [{"input": a_t2, "output": a_blink, "interpolation": "STEP"}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "scale"}}]},
        ],
    }
    return doc, b


def write(name, doc, b):
    doc["bufferViews"] = b.views
    doc["accessors"] = b.accessors
    doc["buffers"] = [{"byteLength": len(b.data)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    data = bytes(b.data)
    while len(data) % 4:
        data += b"\0"
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(data), b"BIN\0") + data
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def main():
    doc, b = critter()
    write("critter.glb", doc, b)

    doc, b = critter()
    b.accessors[1]["count"] = 400  # NORMAL: far more elements than its view holds
    write("broken_buffer.glb", doc, b)

    doc, b = critter()
    doc["animations"][0]["channels"][1]["target"]["node"] = 9
    write("missing_node.glb", doc, b)


if __name__ == "__main__":
    main()
