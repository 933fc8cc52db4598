/*
 * Defines the OpenGL function pointers, null at first, and fills them in list order from the
 * caller's getProc; the first one missing stops the loading and leaves the later ones unset.
 */
#include "platform/gfx/gl.h"

namespace mg::gfx::gl {

#define MG_GL_DEFINE(type, name) type name = nullptr;
MG_GL_FUNCTIONS(MG_GL_DEFINE)
#undef MG_GL_DEFINE

bool Load(void* (*getProc)(const char*), std::string& missing) {
#define MG_GL_LOAD(type, name)                                 \
    name = reinterpret_cast<type>(getProc(#name));             \
    if (!name) {                                               \
        missing = #name;                                       \
        return false;                                          \
    }
    MG_GL_FUNCTIONS(MG_GL_LOAD)
#undef MG_GL_LOAD
    return true;
}

}  // namespace mg::gfx::gl
