/*
 * Binds the drawing fields to string names; the names are separate literals, so renaming a member
 * leaves its registered name as it was.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/assets.h"

namespace mg {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("offset", &MeshRenderer::offset)
        .field("flash", &MeshRenderer::flash)
        .field("seeThrough", &MeshRenderer::seeThrough)
        .field("fade", &MeshRenderer::fade);
}

}  // namespace mg
