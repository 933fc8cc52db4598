// Reads glTF 2.0 binaries through tinygltf (the only file that sees its header) into the engine's Model: checks
// every index and byte range itself, so a broken file is refused with the place of its fault instead of being read
// past its end, and turns glTF's right-handed space into the engine's left-handed one by mirroring x.
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/anim/animation.h"
#include "platform/model/model.h"

namespace mg {

namespace {

namespace tg = tinygltf;

// A refusal: the place in the file and the problem.
struct Refusal {
    // The place is written as a path through the glTF document, such as
    // meshes[0].primitives[1].mode; ReadModelBytes adds the file name when it turns this into a
    // DataError.
    std::string place, problem;
};

// 4194304 elements. This also lies below 2^24, up to which a float holds whole numbers exactly, so
// a vertex index that passes its range check has survived the trip through float unchanged.
constexpr std::size_t kMaxElements = std::size_t{1} << 22;

std::string At(const char* what, std::size_t i) { return std::string(what) + "[" + std::to_string(i) + "]"; }

// The engine's space from glTF's: x mirrored.
Vec3 MirrorPoint(Vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps turns about x and reverses those about y and z. A quarter turn about y, (0,
// 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707): it took +z to +x and now takes it to -x, the
// mirror image.
Quat MirrorRotation(Quat q) { return {q.x, -q.y, -q.z, q.w}; }
// Mirrors the space on both sides of the matrix, by negating row 0 and column 0. The element at
// (0, 0) is negated twice and so keeps its sign, while the x translation at (0, 3) is negated
// once.
Mat4 MirrorMatrix(Mat4 m) {
    for (int i = 0; i < 4; ++i) {
        m.at(0, i) = -m.at(0, i);
        m.at(i, 0) = -m.at(i, 0);
    }
    return m;
}

// Converts one parsed glTF document into a Model, one kind of element per step. Textures,
// materials, meshes and skins keep their glTF indices in the output, so references between them
// carry over as they are. Nodes are reordered and some may be left out, so a node reference has to
// go through nodeIndex_.
class Reader {
public:
    Reader(const tg::Model& g, Model& out) : g_(g), out_(out) {}

    // The order matters: Meshes checks material indices against the finished materials, Skins and
    // Animations need the nodeIndex_ that Nodes fills, and Bounds needs meshes and nodes. The
    // first failing step stops the chain and leaves the output half filled, which the caller must
    // discard.
    bool Read(Refusal& r) {
        return Materials(r) && Meshes(r) && Nodes(r) && Skins(r) && Animations(r) && Bounds(r);
    }

private:
    const tg::Model& g_;
    Model& out_;
    std::vector<int> nodeIndex_;  // glTF node -> model node (-1: not in the scene)

    // Returns false so that a check can record its refusal and leave its step in one statement.
    bool Fail(Refusal& r, std::string place, std::string problem) {
        r = {std::move(place), std::move(problem)};
        return false;
    }

    // Reads accessor `index` as `comps` numbers per element, converted to floats (normalised integers to 0..1,
    // other integers as they are). `allowed` lists the component types the use accepts.
    bool ReadAccessor(int index, const std::string& use, int type, std::initializer_list<int> allowed,
                      std::vector<float>& out, std::size_t& count, Refusal& r) {
        // The sign is tested before the cast, because a negative index would turn into a huge
        // unsigned one. Optional accessors must therefore be tested for by the caller; -1 is
        // refused here.
        if (index < 0 || static_cast<std::size_t>(index) >= g_.accessors.size())
            return Fail(r, use, "no accessor " + std::to_string(index));
        const tg::Accessor& a = g_.accessors[index];
        const std::string place = At("accessors", index);
        if (a.sparse.isSparse) return Fail(r, place, "sparse accessors are not supported");
        if (a.type != type)
            return Fail(r, place, "has the wrong element type for " + use);
        if (std::find(allowed.begin(), allowed.end(), a.componentType) == allowed.end())
            return Fail(r, place, "has a component type " + std::to_string(a.componentType) + " " + use + " cannot use");
        const int comps = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int size = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // Far more than any model of the game holds; checked before anything is sized by it.
        if (a.count > kMaxElements)
            return Fail(r, place, "has " + std::to_string(a.count) + " elements, more than " + std::to_string(kMaxElements));
        count = a.count;
        // glTF lets an accessor go without a buffer view, which means that its elements are all
        // zero. The count is set already, so callers can still compare it with others.
        if (a.bufferView < 0) {
            out.assign(a.count * comps, 0.0f);  // all zeros
            return true;
        }
        if (static_cast<std::size_t>(a.bufferView) >= g_.bufferViews.size())
            return Fail(r, place + ".bufferView", "no buffer view " + std::to_string(a.bufferView));
        const tg::BufferView& v = g_.bufferViews[a.bufferView];
        const std::string vplace = At("bufferViews", a.bufferView);
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= g_.buffers.size())
            return Fail(r, vplace + ".buffer", "no buffer " + std::to_string(v.buffer));
        const auto& data = g_.buffers[v.buffer].data;
        // The offset is tested first so that the subtraction in the second test cannot wrap below
        // zero. Adding offset and length instead could overflow and let a bad view pass.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
            return Fail(r, vplace, "reaches past the end of buffers[" + std::to_string(v.buffer) + "] (" +
                                       std::to_string(v.byteOffset + v.byteLength) + " bytes of " +
                                       std::to_string(data.size()) + ")");
        const std::size_t elem = static_cast<std::size_t>(comps) * size;
        // A stride of 0 means that the elements are tightly packed, for example 12 bytes apart for
        // three floats.
        const std::size_t stride = v.byteStride ? v.byteStride : elem;
        if (stride < elem || stride > 252) return Fail(r, vplace + ".byteStride", "not between one element and 252 bytes");
        if (a.count > 0) {
            // The last element needs only its own bytes and not a whole stride. Three elements of
            // 12 bytes at a stride of 16 need 2 * 16 + 12 = 44 bytes, not 48.
            const std::size_t need = a.byteOffset + stride * (a.count - 1) + elem;
            // The offset is also tested alone, since a huge one could make the sum wrap round to a
            // small number.
            if (a.byteOffset > v.byteLength || need > v.byteLength)
                return Fail(r, place, "reads past the end of " + vplace + " (needs " + std::to_string(need) +
                                          " bytes, has " + std::to_string(v.byteLength) + ")");
        }
        out.assign(a.count * comps, 0.0f);
        // From here on the reads are unchecked; the tests above have shown that each element lies
        // inside its view and the view inside its buffer.
        const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* e = base + i * stride;
            for (int c = 0; c < comps; ++c) {
                const unsigned char* p = e + c * size;
                float f = 0;
                switch (a.componentType) {
                    // The bytes are copied out with memcpy because nothing guarantees that they
                    // are aligned for the type.
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, p, 4); break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *p; if (a.normalized) f /= 255.0f; break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE: {
                        f = static_cast<signed char>(*p);
                        // Signed bytes reach from -128 to 127, so -128 / 127 would fall just below
                        // -1; it is clamped so that both -128 and -127 mean -1.
                        if (a.normalized) f = std::max(f / 127.0f, -1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t u;
                        std::memcpy(&u, p, 2);
                        f = u;
                        if (a.normalized) f /= 65535.0f;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        std::int16_t s;
                        std::memcpy(&s, p, 2);
                        f = s;
                        if (a.normalized) f = std::max(f / 32767.0f, -1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        std::uint32_t u;
                        std::memcpy(&u, p, 4);
                        // Large values are rounded here. Index reading copes with it because a
                        // value that large stays far above the greatest possible vertex count and
                        // is refused.
                        f = static_cast<float>(u);
                        break;
                    }
                    default: return Fail(r, place, "unknown component type");
                }
                // Refusing NaN and infinity here spares the later steps: a NaN position, for
                // instance, would spoil the bounds, and a NaN key time would slip through the
                // order check, as comparisons with NaN are false.
                if (!std::isfinite(f)) return Fail(r, place, "holds a number that is not finite");
                out[i * comps + c] = f;
            }
        }
        return true;
    }

    // Textures come first, because a material's texture index is checked against them and the
    // emissive colour is averaged from their pixels. One texture is made for each glTF texture,
    // not for each image, so an image used by two textures is copied twice.
    bool Materials(Refusal& r) {
        for (std::size_t i = 0; i < g_.textures.size(); ++i) {
            const tg::Texture& t = g_.textures[i];
            const std::string place = At("textures", i);
            ModelTexture mt;
            if (t.source < 0 || static_cast<std::size_t>(t.source) >= g_.images.size())
                return Fail(r, place + ".source", "no image " + std::to_string(t.source));
            const tg::Image& img = g_.images[t.source];
            if (img.width <= 0 || img.height <= 0 || img.image.empty())
                return Fail(r, At("images", t.source), "cannot be decoded");
            // The pixels must be four channels of one byte each, with no row padding: a 2 by 2
            // image has exactly 16 bytes. The averaging of emissive maps below steps through them
            // on that assumption.
            if (img.bits != 8 || img.component != 4 ||
                img.image.size() != static_cast<std::size_t>(img.width) * img.height * 4)
                return Fail(r, At("images", t.source), "only 8-bit images are supported");
            mt.width = img.width;
            mt.height = img.height;
            mt.rgba = img.image;
            if (t.sampler >= 0) {
                if (static_cast<std::size_t>(t.sampler) >= g_.samplers.size())
                    return Fail(r, place + ".sampler", "no sampler " + std::to_string(t.sampler));
                const tg::Sampler& s = g_.samplers[t.sampler];
                // A negative filter means that the file names none, so the default of ModelTexture
                // stays. The wrap modes are copied unconditionally.
                if (s.minFilter >= 0) mt.minFilter = s.minFilter;
                if (s.magFilter >= 0) mt.magFilter = s.magFilter;
                mt.wrapS = s.wrapS;
                mt.wrapT = s.wrapT;
            }
            out_.textures.push_back(std::move(mt));
        }
        // Passes a negative index, which means that the material has no such texture; only an
        // index past the end is refused.
        auto texture = [&](int index, const std::string& place, Refusal& rr) {
            if (index >= 0 && static_cast<std::size_t>(index) >= g_.textures.size())
                return Fail(rr, place, "no texture " + std::to_string(index));
            return true;
        };
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tg::Material& m = g_.materials[i];
            const std::string place = At("materials", i);
            ModelMaterial mm;
            mm.name = m.name;
            const auto& pbr = m.pbrMetallicRoughness;
            // The factor counts only when it has all four numbers; otherwise the material keeps
            // its default colour. The emissive factor below is treated the same way with three.
            if (pbr.baseColorFactor.size() == 4)
                mm.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
            if (!texture(pbr.baseColorTexture.index, place + ".pbrMetallicRoughness.baseColorTexture", r)) return false;
            // Can be copied without translation because the textures were added in glTF order; a
            // negative value is kept and means no texture.
            mm.baseTexture = pbr.baseColorTexture.index;
            mm.metallic = static_cast<float>(pbr.metallicFactor);
            mm.roughness = static_cast<float>(pbr.roughnessFactor);
            if (m.emissiveFactor.size() == 3)
                mm.emissive = {static_cast<float>(m.emissiveFactor[0]), static_cast<float>(m.emissiveFactor[1]),
                               static_cast<float>(m.emissiveFactor[2])};
            if (!texture(m.emissiveTexture.index, place + ".emissiveTexture", r)) return false;
            if (m.emissiveTexture.index >= 0) {
                // Per-vertex lighting has no room for a second texture: the emissive map counts by its mean colour.
                const auto& px = out_.textures[m.emissiveTexture.index].rgba;
                double sum[3] = {0, 0, 0};
                for (std::size_t p = 0; p + 3 < px.size(); p += 4)
                    for (int c = 0; c < 3; ++c) sum[c] += px[p + c];
                // The divisor is the pixel count times 255, so the mean comes out in 0 to 1, and
                // at least one pixel is assumed to avoid dividing by zero. Two pixels with red 255
                // and 0 give 255 / 510 = 0.5, which halves the red of the emissive factor.
                const double n = std::max<double>(1, px.size() / 4) * 255.0;
                mm.emissive = {mm.emissive.x * static_cast<float>(sum[0] / n), mm.emissive.y * static_cast<float>(sum[1] / n),
                               mm.emissive.z * static_cast<float>(sum[2] / n)};
            }
            if (m.alphaMode == "OPAQUE") mm.alphaMode = AlphaMode::Opaque;
            else if (m.alphaMode == "MASK") mm.alphaMode = AlphaMode::Mask;
            else if (m.alphaMode == "BLEND") mm.alphaMode = AlphaMode::Blend;
            else return Fail(r, place + ".alphaMode", "unknown alpha mode \"" + m.alphaMode + "\"");
            mm.alphaCutoff = static_cast<float>(m.alphaCutoff);
            mm.doubleSided = m.doubleSided;
            out_.materials.push_back(std::move(mm));
        }
        return true;
    }

    // Builds each primitive on its own: attributes are read into flat float arrays, checked to be
    // of equal length, then woven into vertices. Which skin a primitive is drawn with is not known
    // yet, as that is the node's choice, so joint numbers are checked against the skin only later,
    // in Skins.
    bool Meshes(Refusal& r) {
        for (std::size_t mi = 0; mi < g_.meshes.size(); ++mi) {
            const tg::Mesh& gm = g_.meshes[mi];
            ModelMesh mesh;
            mesh.name = gm.name;
            for (std::size_t pi = 0; pi < gm.primitives.size(); ++pi) {
                const tg::Primitive& gp = gm.primitives[pi];
                const std::string place = At("meshes", mi) + "." + At("primitives", pi);
                // tinygltf leaves the mode at -1 when it is not given, and glTF then means
                // triangles.
                if (gp.mode != TINYGLTF_MODE_TRIANGLES && gp.mode != -1)
                    return Fail(r, place + ".mode", "only triangles are supported");
                // A negative material index passes and is stored as it is, for a primitive without
                // a material.
                if (gp.material >= 0 && static_cast<std::size_t>(gp.material) >= out_.materials.size())
                    return Fail(r, place + ".material", "no material " + std::to_string(gp.material));
                // Gives the accessor index of an attribute, or -1 when the primitive lacks it.
                auto attr = [&](const char* n) {
                    auto it = gp.attributes.find(n);
                    return it == gp.attributes.end() ? -1 : it->second;
                };
                const std::string ap = place + ".attributes.";
                std::vector<float> pos, nrm, uv, col, joints, weights;
                std::size_t count = 0, n = 0;
                // The number of positions sets the vertex count for all other attributes, so this
                // one is required and read first.
                if (attr("POSITION") < 0) return Fail(r, place + ".attributes", "no POSITION");
                if (!ReadAccessor(attr("POSITION"), ap + "POSITION", TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                                  pos, count, r))
                    return false;
                // Compares against the position count by reference. Without equal lengths the
                // vertex loop below, which runs to that count, would read past the end of the
                // shorter array.
                auto same = [&](const char* name, std::size_t c) {
                    return c == count || Fail(r, ap + name, "has " + std::to_string(c) + " elements for " +
                                                                 std::to_string(count) + " positions");
                };
                if (attr("NORMAL") >= 0 &&
                    !(ReadAccessor(attr("NORMAL"), ap + "NORMAL", TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, nrm,
                                   n, r) && same("NORMAL", n)))
                    return false;
                const std::initializer_list<int> normalised = {TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
                if (attr("TEXCOORD_0") >= 0 &&
                    !(ReadAccessor(attr("TEXCOORD_0"), ap + "TEXCOORD_0", TINYGLTF_TYPE_VEC2, normalised, uv, n, r) &&
                      same("TEXCOORD_0", n)))
                    return false;
                int colorComps = 4;
                if (int c = attr("COLOR_0"); c >= 0) {
                    // Colours may have three or four numbers, so the accessor's type is looked up
                    // before it is read. An index past the end falls back to 4 here and is then
                    // refused with its place by ReadAccessor.
                    colorComps = c < static_cast<int>(g_.accessors.size()) && g_.accessors[c].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
                    if (!(ReadAccessor(c, ap + "COLOR_0", colorComps == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4,
                                       normalised, col, n, r) &&
                          same("COLOR_0", n)))
                        return false;
                }
                ModelPrimitive prim;
                prim.material = gp.material;
                // Joints without weights, or the reverse, cannot be skinned, so one alone is
                // refused. With both read, the vertex loop can index the two arrays without
                // further tests.
                if (attr("JOINTS_0") >= 0 || attr("WEIGHTS_0") >= 0) {
                    if (attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0)
                        return Fail(r, place + ".attributes", "JOINTS_0 and WEIGHTS_0 come together");
                    if (!(ReadAccessor(attr("JOINTS_0"), ap + "JOINTS_0", TINYGLTF_TYPE_VEC4,
                                       {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                       joints, n, r) &&
                          same("JOINTS_0", n)))
                        return false;
                    if (!(ReadAccessor(attr("WEIGHTS_0"), ap + "WEIGHTS_0", TINYGLTF_TYPE_VEC4, normalised, weights, n, r) &&
                          same("WEIGHTS_0", n)))
                        return false;
                    prim.skinned = true;
                }
                prim.vertices.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    ModelVertex& v = prim.vertices[i];
                    // The same mirroring as MirrorPoint, done in place; normals get it too, so
                    // that they still stand on the mirrored surface.
                    v.px = -pos[i * 3], v.py = pos[i * 3 + 1], v.pz = pos[i * 3 + 2];
                    // Without normals each vertex points straight up, so lighting still has a unit
                    // vector to work with.
                    if (nrm.empty()) v.nx = 0, v.ny = 1, v.nz = 0;
                    else v.nx = -nrm[i * 3], v.ny = nrm[i * 3 + 1], v.nz = nrm[i * 3 + 2];
                    v.u = uv.empty() ? 0 : uv[i * 2];
                    v.v = uv.empty() ? 0 : uv[i * 2 + 1];
                    // Missing colours become white with full alpha, which leaves a product with
                    // the material's colour unchanged.
                    v.r = col.empty() ? 1 : col[i * colorComps];
                    v.g = col.empty() ? 1 : col[i * colorComps + 1];
                    v.b = col.empty() ? 1 : col[i * colorComps + 2];
                    v.a = col.empty() || colorComps == 3 ? 1 : col[i * 4 + 3];
                    // Cleared for unskinned primitives as well, so that no vertex carries leftover
                    // joint numbers.
                    for (int k = 0; k < 4; ++k) v.joints[k] = v.weights[k] = 0;
                    if (prim.skinned) {
                        float sum = 0;
                        // Negative weights count as zero, both in this sum and in the shares taken
                        // from it below.
                        for (int k = 0; k < 4; ++k) sum += std::max(weights[i * 4 + k], 0.0f);
                        int given = 0, heaviest = 0;
                        for (int k = 0; k < 4; ++k) {
                            float j = joints[i * 4 + k];
                            // Tested before the narrowing to one byte, where a larger number would
                            // wrap to a different joint. It covers joints of zero weight too,
                            // unlike the later check against the actual skin.
                            if (j >= kMaxModelJoints)
                                return Fail(r, ap + "JOINTS_0", "joint " + std::to_string(static_cast<int>(j)) +
                                                                    " is beyond the " + std::to_string(kMaxModelJoints) +
                                                                    " joints a skin may have");
                            v.joints[k] = static_cast<std::uint8_t>(j);
                            // The shares are scaled to add up to 1. When all four weights are
                            // zero, the first joint takes everything, giving 255, 0, 0, 0, so the
                            // vertex still follows some joint.
                            float w = sum > 0 ? std::max(weights[i * 4 + k], 0.0f) / sum : (k == 0 ? 1.0f : 0.0f);
                            v.weights[k] = static_cast<std::uint8_t>(std::lround(w * 255));
                            given += v.weights[k];
                            if (v.weights[k] > v.weights[heaviest]) heaviest = k;
                        }
                        // Rounding can leave the total off 255, so the heaviest joint takes the
                        // difference, where it shows least. Four weights of 0.25 each round from
                        // 63.75 to 64, which makes 256; the first then drops to 63 and the total
                        // is 255 again.
                        v.weights[heaviest] = static_cast<std::uint8_t>(v.weights[heaviest] + 255 - given);
                    }
                }
                std::vector<std::uint32_t> idx;
                if (gp.indices >= 0) {
                    std::vector<float> raw;
                    if (!ReadAccessor(gp.indices, place + ".indices", TINYGLTF_TYPE_SCALAR,
                                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                                      raw, n, r))
                        return false;
                    // Exact for 32-bit indices too: read through the float only below 2^24 vertices.
                    idx.reserve(raw.size());
                    for (float f : raw) {
                        // Refuses an index equal to the vertex count too: with 4 vertices the last
                        // valid index is 3.
                        if (f >= static_cast<float>(count))
                            return Fail(r, At("accessors", gp.indices), "index " + std::to_string(static_cast<long>(f)) +
                                                                            " is past the " + std::to_string(count) + " vertices");
                        idx.push_back(static_cast<std::uint32_t>(f));
                    }
                } else {
                    // A primitive without indices uses its vertices in order, three to a triangle;
                    // writing the indices out lets everything later treat both kinds alike.
                    for (std::size_t i = 0; i < count; ++i) idx.push_back(static_cast<std::uint32_t>(i));
                }
                // Must come before the swap below, which touches three indices at a time and would
                // run past the end on a remainder.
                if (idx.size() % 3) return Fail(r, place, "the indices are not whole triangles");
                // Mirroring turns the winding; turn it back.
                for (std::size_t i = 0; i < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
                prim.indices = std::move(idx);
                // An inverted box: the first vertex replaces both corners. It is taken after
                // mirroring, so it is in the engine's space.
                prim.min = {1e30f, 1e30f, 1e30f};
                prim.max = {-1e30f, -1e30f, -1e30f};
                for (auto& v : prim.vertices) {
                    prim.min = {std::min(prim.min.x, v.px), std::min(prim.min.y, v.py), std::min(prim.min.z, v.pz)};
                    prim.max = {std::max(prim.max.x, v.px), std::max(prim.max.y, v.py), std::max(prim.max.z, v.pz)};
                }
                // Without vertices the inverted box would remain, so it is reset to a point at the
                // origin.
                if (prim.vertices.empty()) prim.min = prim.max = {};
                // Counts each mesh once, however many nodes draw it.
                out_.triangles += static_cast<int>(prim.indices.size() / 3);
                mesh.primitives.push_back(std::move(prim));
            }
            out_.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Works in three passes: it checks the links and records each node's parent, then picks the
    // roots of the scene, then walks down from them to build the model's nodes. All child indices
    // have been checked before the walk, which follows them without further tests.
    bool Nodes(Refusal& r) {
        const std::size_t n = g_.nodes.size();
        std::vector<int> parent(n, -1);
        for (std::size_t i = 0; i < n; ++i) {
            const tg::Node& node = g_.nodes[i];
            const std::string place = At("nodes", i);
            for (std::size_t k = 0; k < node.children.size(); ++k) {
                int c = node.children[k];
                const std::string cplace = place + "." + At("children", k);
                if (c < 0 || static_cast<std::size_t>(c) >= n) return Fail(r, cplace, "no node " + std::to_string(c));
                // Every node may have one parent at most, which makes the graph a set of trees
                // apart from closed loops. A node naming itself as its child is caught here as
                // well.
                if (parent[c] >= 0 || static_cast<std::size_t>(c) == i)
                    return Fail(r, cplace, "node " + std::to_string(c) + " has a parent already");
                parent[c] = static_cast<int>(i);
            }
            if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) >= g_.meshes.size())
                return Fail(r, place + ".mesh", "no mesh " + std::to_string(node.mesh));
            if (node.skin >= 0 && static_cast<std::size_t>(node.skin) >= g_.skins.size())
                return Fail(r, place + ".skin", "no skin " + std::to_string(node.skin));
            if (!node.matrix.empty() && node.matrix.size() != 16)
                return Fail(r, place + ".matrix", "expected 16 numbers");
        }
        std::vector<int> roots;
        // A file that names no default scene gets its first one. Other scenes are not read, and
        // nodes found only there stay out of the model.
        int sceneIndex = g_.defaultScene >= 0 ? g_.defaultScene : 0;
        if (!g_.scenes.empty()) {
            if (static_cast<std::size_t>(sceneIndex) >= g_.scenes.size())
                return Fail(r, "scene", "no scene " + std::to_string(sceneIndex));
            const auto& list = g_.scenes[sceneIndex].nodes;
            for (std::size_t k = 0; k < list.size(); ++k) {
                int c = list[k];
                const std::string place = At("scenes", sceneIndex) + "." + At("nodes", k);
                if (c < 0 || static_cast<std::size_t>(c) >= n) return Fail(r, place, "no node " + std::to_string(c));
                if (parent[c] >= 0) return Fail(r, place, "node " + std::to_string(c) + " is not a root");
                roots.push_back(c);
            }
        } else {
            // Without any scene, every node that has no parent counts as a root.
            for (std::size_t i = 0; i < n; ++i)
                if (parent[i] < 0) roots.push_back(static_cast<int>(i));
        }
        // Parents before children, depth first; a loop of nodes never reaches a root, so it is left out.
        nodeIndex_.assign(n, -1);
        std::vector<std::pair<int, int>> stack;  // glTF node, model parent
        // Pushed in reverse, because the stack hands back the last one first; the roots thus come
        // out in file order. The children below are pushed in reverse for the same reason.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
        while (!stack.empty()) {
            auto [gi, mp] = stack.back();
            stack.pop_back();
            // With one parent at most per node, this happens when the scene lists the same root
            // twice. It also protects nodeIndex_, which can hold only one model node for each glTF
            // node.
            if (nodeIndex_[gi] >= 0) return Fail(r, At("nodes", gi), "is reached twice");
            const tg::Node& node = g_.nodes[gi];
            ModelNode mn;
            mn.name = node.name.empty() ? "node" + std::to_string(gi) : node.name;
            // A path joins the names with slashes, so a slash inside the name would look like
            // another level.
            std::replace(mn.name.begin(), mn.name.end(), '/', '_');
            // Siblings of one name could not be told apart by path: the later ones get a number.
            for (int k = 2;; ++k) {
                // Only nodes with the same parent count, and only those built already. The first
                // \"arm\" keeps its name and the next ones become \"arm.2\" and \"arm.3\"; a
                // number that is itself taken is passed over.
                bool taken = false;
                for (auto& o : out_.nodes) taken = taken || (o.parent == mp && o.name == mn.name);
                if (!taken) break;
                mn.name = (node.name.empty() ? "node" + std::to_string(gi) : node.name) + "." + std::to_string(k);
            }
            mn.parent = mp;
            // The parent's path is complete by now because parents are built before their
            // children. Animation tracks find their nodes by this path.
            mn.path = mp >= 0 ? out_.nodes[mp].path + "/" + mn.name : mn.name;
            mn.mesh = node.mesh;
            mn.skin = node.skin;
            Vec3 t, s{1, 1, 1};
            Quat q;
            // A matrix takes the place of the separate translation, rotation and scale and is
            // split into them here, since a model node stores only those. Any shear in it has no
            // counterpart there and is lost.
            if (node.matrix.size() == 16) {
                Mat4 m;
                // glTF stores matrices by columns, as Mat4 does, so the numbers are copied
                // straight across.
                for (int k = 0; k < 16; ++k) m.m[k] = static_cast<float>(node.matrix[k]);
                t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
                Vec3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
                    cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
                // The length of each column is the scale along that axis. A length near zero is
                // refused next, as the columns are divided by it to get the rotation's axes.
                s = {cx.Length(), cy.Length(), cz.Length()};
                if (s.x < 1e-8f || s.y < 1e-8f || s.z < 1e-8f) return Fail(r, At("nodes", gi) + ".matrix", "scales to nothing");
                // A negative determinant means that the matrix mirrors, which no rotation can
                // express, so the mirroring goes into the x scale. Columns (-2, 0, 0), (0, 1, 0),
                // (0, 0, 1) give the scale (-2, 1, 1) and, with the first column turned round, no
                // rotation at all.
                if (Dot(Cross(cx, cy), cz) < 0) s.x = -s.x, cx = cx * -1.0f;
                q = FromAxes(cx / std::fabs(s.x), cy / s.y, cz / s.z);
            } else {
                if (node.translation.size() == 3)
                    t = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                         static_cast<float>(node.translation[2])};
                // glTF writes quaternions as x, y, z, w, the order of Quat's fields. A missing
                // part keeps its default: no offset, no turn, scale 1.
                if (node.rotation.size() == 4)
                    q = {static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                         static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])};
                if (node.scale.size() == 3)
                    s = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                         static_cast<float>(node.scale[2])};
            }
            float ql = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            // Written as a negated comparison so that a NaN length is refused along with a zero
            // one.
            if (!(ql > 1e-6f)) return Fail(r, At("nodes", gi) + ".rotation", "a zero quaternion");
            q = {q.x / ql, q.y / ql, q.z / ql, q.w / ql};
            mn.position = MirrorPoint(t);
            mn.rotation = MirrorRotation(q);
            // The scale is not mirrored: negating x before and after scaling along the axes
            // cancels out.
            mn.scale = s;
            // The size before the push is the index that the node is about to get; its children
            // take it as their parent.
            nodeIndex_[gi] = static_cast<int>(out_.nodes.size());
            out_.nodes.push_back(std::move(mn));
            const int me = nodeIndex_[gi];
            for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) stack.push_back({*c, me});
        }
        return true;
    }

    // The rotation whose axes are the given orthonormal columns.
    static Quat FromAxes(Vec3 x, Vec3 y, Vec3 z) {
        // Each branch divides by s, four times one component of the quaternion, and picks a
        // component that is not near zero. The identity has trace 3, so s = 4 and w = 1. A half
        // turn about x has trace -1 and takes the second branch, where s = 4 gives (1, 0, 0, 0);
        // the first would divide by zero.
        float tr = x.x + y.y + z.z;
        Quat q;
        if (tr > 0) {
            float s = std::sqrt(tr + 1) * 2;
            q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
        } else if (x.x > y.y && x.x > z.z) {
            float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
            q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
        } else if (y.y > z.z) {
            float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
            q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
        } else {
            float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
            q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
        }
        return q;
    }

    // Runs after Nodes, as joints are translated into model nodes, and after Meshes, whose joint
    // numbers are checked at the end against the skins that the nodes assign.
    bool Skins(Refusal& r) {
        for (std::size_t si = 0; si < g_.skins.size(); ++si) {
            const tg::Skin& gs = g_.skins[si];
            const std::string place = At("skins", si);
            ModelSkin skin;
            if (gs.joints.size() > static_cast<std::size_t>(kMaxModelJoints))
                return Fail(r, place + ".joints", "has " + std::to_string(gs.joints.size()) + " joints, more than " +
                                                      std::to_string(kMaxModelJoints));
            for (std::size_t k = 0; k < gs.joints.size(); ++k) {
                int j = gs.joints[k];
                if (j < 0 || static_cast<std::size_t>(j) >= g_.nodes.size())
                    return Fail(r, place + "." + At("joints", k), "no node " + std::to_string(j));
                // A joint that the walk in Nodes did not reach has no model node that could move
                // it, so the skin is refused rather than left with a gap.
                if (nodeIndex_[j] < 0) return Fail(r, place + "." + At("joints", k), "node " + std::to_string(j) + " is not in the scene");
                // The order and any repeats are kept, because a vertex's joint number is a
                // position in this list and not a node index.
                skin.joints.push_back(nodeIndex_[j]);
            }
            // Without matrices in the file each joint has the identity, as glTF defines it.
            skin.inverseBind.assign(skin.joints.size(), Mat4{});
            if (gs.inverseBindMatrices >= 0) {
                std::vector<float> m;
                std::size_t count = 0;
                if (!ReadAccessor(gs.inverseBindMatrices, place + ".inverseBindMatrices", TINYGLTF_TYPE_MAT4,
                                  {TINYGLTF_COMPONENT_TYPE_FLOAT}, m, count, r))
                    return false;
                // Extra matrices are allowed and ignored; too few would make the copy below read
                // past the end.
                if (count < skin.joints.size())
                    return Fail(r, place + ".inverseBindMatrices", "has " + std::to_string(count) + " matrices for " +
                                                                       std::to_string(skin.joints.size()) + " joints");
                for (std::size_t k = 0; k < skin.joints.size(); ++k) {
                    Mat4 ibm;
                    std::copy(m.begin() + k * 16, m.begin() + k * 16 + 16, ibm.m);
                    // Vertices and nodes are both mirrored, so the matrix between their spaces has
                    // to be mirrored on both sides to match.
                    skin.inverseBind[k] = MirrorMatrix(ibm);
                }
            }
            out_.skins.push_back(std::move(skin));
        }
        // Joint indices of skinned primitives must be joints of the skin that draws them.
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            const ModelNode& node = out_.nodes[i];
            // The mesh and skin indices used from here on were range-checked in Nodes, and both
            // lists keep their glTF order. The check goes node by node because one mesh can be
            // drawn with different skins.
            if (node.mesh < 0) continue;
            for (std::size_t p = 0; p < out_.meshes[node.mesh].primitives.size(); ++p) {
                const ModelPrimitive& prim = out_.meshes[node.mesh].primitives[p];
                if (!prim.skinned) continue;
                if (node.skin < 0) continue;  // drawn unskinned, as glTF allows
                const std::size_t joints = out_.skins[node.skin].joints.size();
                // Joints of zero weight are passed over: they have no effect, and files often
                // leave arbitrary numbers in them.
                for (auto& v : prim.vertices)
                    for (int k = 0; k < 4; ++k)
                        if (v.weights[k] && v.joints[k] >= joints)
                            return Fail(r, At("meshes", node.mesh) + "." + At("primitives", p) + ".attributes.JOINTS_0",
                                        "joint " + std::to_string(v.joints[k]) + " is not in skins[" +
                                            std::to_string(node.skin) + "] (" + std::to_string(joints) + " joints)");
            }
        }
        return true;
    }

    // Makes one clip for each glTF animation and one track for each channel that moves a node of
    // the model. Channels that are skipped leave no trace, so a clip may end up with no tracks and
    // a length of 0.
    bool Animations(Refusal& r) {
        for (std::size_t ai = 0; ai < g_.animations.size(); ++ai) {
            const tg::Animation& ga = g_.animations[ai];
            const std::string aplace = At("animations", ai);
            auto tracks = std::make_shared<std::vector<ClipTrack>>();
            float length = 0;
            for (std::size_t ci = 0; ci < ga.channels.size(); ++ci) {
                const tg::AnimationChannel& ch = ga.channels[ci];
                const std::string cplace = aplace + "." + At("channels", ci);
                if (ch.target_path == "weights") continue;  // morph targets are not drawn
                ClipTrack t;
                if (ch.target_path == "translation") t.channel = ClipTrack::Channel::Position;
                else if (ch.target_path == "rotation") t.channel = ClipTrack::Channel::Rotation;
                else if (ch.target_path == "scale") t.channel = ClipTrack::Channel::Scale;
                else return Fail(r, cplace + ".target.path", "unknown path \"" + ch.target_path + "\"");
                if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= g_.nodes.size())
                    return Fail(r, cplace + ".target.node", "no node " + std::to_string(ch.target_node));
                // Such a node has no path to animate. The channel is skipped without reading its
                // sampler, so faults there go unnoticed.
                if (nodeIndex_[ch.target_node] < 0) continue;  // a node outside the scene
                if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= ga.samplers.size())
                    return Fail(r, cplace + ".sampler", "no sampler " + std::to_string(ch.sampler));
                const tg::AnimationSampler& s = ga.samplers[ch.sampler];
                const std::string splace = aplace + "." + At("samplers", ch.sampler);
                // Cubic splines are refused: they store three values for each key, which would not
                // fit the one value per key that is checked below.
                if (s.interpolation == "STEP") t.step = true;
                else if (s.interpolation != "LINEAR")
                    return Fail(r, splace + ".interpolation", s.interpolation + " is not supported (LINEAR or STEP)");
                std::vector<float> times, values;
                std::size_t nt = 0, nv = 0;
                if (!ReadAccessor(s.input, splace + ".input", TINYGLTF_TYPE_SCALAR, {TINYGLTF_COMPONENT_TYPE_FLOAT}, times, nt, r))
                    return false;
                const bool rot = t.channel == ClipTrack::Channel::Rotation;
                // Rotations may also be stored as small integers, as glTF allows; translations and
                // scales must be floats.
                if (!ReadAccessor(s.output, splace + ".output", rot ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                  rot ? std::initializer_list<int>{TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_BYTE,
                                                                   TINYGLTF_COMPONENT_TYPE_SHORT,
                                                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}
                                      : std::initializer_list<int>{TINYGLTF_COMPONENT_TYPE_FLOAT},
                                  values, nv, r))
                    return false;
                // Has to come before the clip length is taken from the last key, which an empty
                // list does not have.
                if (nt == 0) return Fail(r, splace + ".input", "no keys");
                if (nv != nt)
                    return Fail(r, splace + ".output", "has " + std::to_string(nv) + " values for " + std::to_string(nt) + " keys");
                // Equal neighbouring times are accepted; only a step backwards is refused. The
                // last key is therefore also the latest, which the clip length relies on.
                for (std::size_t k = 1; k < nt; ++k)
                    if (times[k] < times[k - 1])
                        return Fail(r, At("accessors", s.input), "key times go back at key " + std::to_string(k));
                t.path = out_.nodes[nodeIndex_[ch.target_node]].path;
                t.times = times;
                // The clip lasts as long as its longest track: tracks ending at 1.0 and 2.5
                // seconds give 2.5.
                length = std::max(length, times.back());
                for (std::size_t k = 0; k < nt; ++k) {
                    if (rot) {
                        Quat q{values[k * 4], values[k * 4 + 1], values[k * 4 + 2], values[k * 4 + 3]};
                        float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                        // Each key is brought to unit length, so one of length zero has no
                        // direction to keep and is refused; the negated test catches NaN too.
                        if (!(l > 1e-6f)) return Fail(r, splace + ".output", "a zero quaternion at key " + std::to_string(k));
                        t.rotations.push_back(MirrorRotation({q.x / l, q.y / l, q.z / l, q.w / l}));
                    } else {
                        Vec3 v{values[k * 3], values[k * 3 + 1], values[k * 3 + 2]};
                        // Positions are mirrored like the nodes' own, while scales stay as they
                        // are.
                        t.values.push_back(t.channel == ClipTrack::Channel::Position ? MirrorPoint(v) : v);
                    }
                }
                // Called once all keys are in place and mirrored, before the track is moved into
                // the list.
                if (rot) PrepareRotationKeys(t);
                // Two tracks for the same property of one node would compete, so the second is
                // refused. Different properties of that node may each have a track.
                for (auto& o : *tracks)
                    if (o.path == t.path && o.channel == t.channel)
                        return Fail(r, cplace, "animates the node's " + ch.target_path + " a second time");
                tracks->push_back(std::move(t));
            }
            auto clip = std::make_unique<AnimClip>();
            // An unnamed animation is called after its index, such as \"animation0\". The check
            // below covers these names as well, so a named one that happens to match is refused.
            std::string name = ga.name.empty() ? "animation" + std::to_string(ai) : ga.name;
            for (auto& c : out_.clips)
                if (c->stateName == name) return Fail(r, aplace + ".name", "a second animation named \"" + name + "\"");
            // The full name carries the model's name in front, as in \"wolf/run\" for a model
            // \"wolf\", while the state name stays bare.
            clip->name = out_.name + "/" + name;
            clip->stateName = name;
            clip->model = out_.name;
            clip->length = length;
            clip->readTracks = std::move(tracks);
            out_.clips.push_back(std::move(clip));
        }
        return true;
    }

    // The rest pose's bounds of everything drawn.
    bool Bounds(Refusal&) {
        // Holds each node's matrix into model space. One forward pass is enough, because a parent
        // stands before its children in the node list.
        std::vector<Mat4> world(out_.nodes.size());
        Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        bool any = false;
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            const ModelNode& n = out_.nodes[i];
            Mat4 local = Mat4::TRS(n.position, n.rotation, n.scale);
            world[i] = n.parent >= 0 ? world[n.parent] * local : local;
            if (n.mesh < 0) continue;
            for (auto& p : out_.meshes[n.mesh].primitives) {
                // An empty primitive's box is a point at the origin and would wrongly stretch the
                // bounds to there.
                if (p.vertices.empty()) continue;
                // A skinned primitive's vertices are in the skin's bind space: its rest pose is where they are.
                const bool bind = p.skinned && n.skin >= 0;
                // The three bits of c choose the corner: c = 5 has bits 1 and 4 set, so it takes
                // the greatest x, the least y and the greatest z. Placing the corners instead of
                // every vertex is cheaper, and the result encloses the mesh, though not always
                // tightly when a node is rotated.
                for (int c = 0; c < 8; ++c) {
                    Vec3 corner{c & 1 ? p.max.x : p.min.x, c & 2 ? p.max.y : p.min.y, c & 4 ? p.max.z : p.min.z};
                    Vec3 w = bind ? corner : world[i].Point(corner);
                    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
                    any = true;
                }
            }
        }
        // A model that draws nothing gets a zero box instead of the inverted one.
        out_.min = any ? lo : Vec3{};
        out_.max = any ? hi : Vec3{};
        return true;
    }
};

}  // namespace

// Parses the bytes with tinygltf and converts the result into `out`. Only the name that the caller
// put in `out` survives; everything else is replaced. On failure `out` is an empty model marked as
// broken, so it never holds half of a file, and the same error is in both `out` and `err`; on
// success `err` is left untouched.
bool ReadModelBytes(const std::vector<unsigned char>& bytes, const std::string& shownName, Model& out, DataError& err) {
    // Copied aside because the reset would wipe it, and the clips' names are built from it later.
    std::string name = out.name;
    out = Model();
    out.name = name;
    out.file = shownName;
    auto refuse = [&](std::string place, std::string problem) {
        std::string keep = out.name;
        out = Model();
        out.name = keep;
        out.file = shownName;
        out.broken = true;
        out.error = err = {shownName, std::move(place), std::move(problem)};
        return false;
    };
    // A binary glTF starts with a 12-byte header whose first four bytes are these letters. The
    // size is tested first so that the comparison cannot read past a shorter input.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0)
        return refuse("header", "not a glTF binary (.glb) file");
    tg::TinyGLTF loader;
    tg::Model g;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&g, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()))) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // The parser may fail without a message, so a general one stands in; trailing newlines and
        // spaces were cut so that the text fits on one line.
        return refuse("file", error.empty() ? "cannot be read" : error);
    }
    // The reader keeps references to both models, so they have to outlive it.
    Reader reader(g, out);
    Refusal r;
    if (!reader.Read(r)) return refuse(r.place, r.problem);
    return true;
}

// Reads the whole file into memory and leaves the rest to ReadModelBytes. `path` is used only to
// open it, while errors and the model carry `shownName`. A file that cannot be opened gives the
// same empty, broken model as a bad one, with no place in the error.
bool ReadModelFile(const std::string& path, const std::string& shownName, Model& out, DataError& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string keep = out.name;
        out = Model();
        out.name = keep;
        out.file = shownName;
        out.broken = true;
        out.error = err = {shownName, "", "cannot read the file"};
        return false;
    }
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadModelBytes(bytes, shownName, out, err);
}

}  // namespace mg
