// OpenGL 3.3 core entry points, loaded at run time from the context's driver (no link-time GL dependency, so the
// game starts on a machine without a GL driver and can say so). Private to the gfx module.
#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace mg::gfx::gl {

// Lists the GL calls as one table that other macros expand, so a pointer's type and name are
// written in a single place. Each row hands X the function-pointer type from glcorearb.h and the
// name to call it by; the macro passed as X decides what a row becomes. The type must be the one
// for that very function, since calls are compiled against its signature. Rows are joined by
// backslashes into one logical line, so every row but the last needs one, and a // comment inside
// would swallow all rows after it.
#define MG_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETSTRINGPROC, glGetString)                                      \
    X(PFNGLGETERRORPROC, glGetError)                                        \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                  \
    X(PFNGLCLEARPROC, glClear)                                              \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                    \
    X(PFNGLCOLORMASKPROC, glColorMask)                                      \
    X(PFNGLVIEWPORTPROC, glViewport)                                        \
    X(PFNGLSCISSORPROC, glScissor)                                          \
    X(PFNGLENABLEPROC, glEnable)                                            \
    X(PFNGLDISABLEPROC, glDisable)                                          \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                      \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                      \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                      \
    X(PFNGLCULLFACEPROC, glCullFace)                                        \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                      \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                              \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                    \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                    \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                  \
    X(PFNGLFINISHPROC, glFinish)                                            \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                  \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                            \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                  \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                    \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                              \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                              \
    X(PFNGLTEXPARAMETERFVPROC, glTexParameterfv)                            \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                              \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                            \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                  \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                            \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                  \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                      \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                    \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                              \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                    \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                    \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                              \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                    \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)          \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                  \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                              \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                  \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                        \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                              \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                    \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                  \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                      \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                    \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                    \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                      \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                      \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                      \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                      \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                        \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                    \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                  \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)              \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                  \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                    \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                          \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)

// Turns a row into a variable, not a function: X(PFNGLCLEARPROC, glClear) becomes "extern
// PFNGLCLEARPROC glClear;". With extern, every file that includes this header shares the same
// pointer, and one source file must define it; without it each includer would define its own and
// the link would fail on duplicates. The semicolon belongs here because the rows have no separator
// of their own.
#define MG_GL_DECLARE(type, name) extern type name;
// The pointers land in the gl namespace, so font.cpp can write glBindTexture(...) unqualified
// after its using directive. They must be filled before the first call through them, as calling an
// unset pointer is undefined. A font loaded with `atlas` false stays clear of this: its texture id
// remains 0, and measuring, rasterising and destroying it then make no GL call. Only the helper
// macro is undefined afterwards; the table stays defined, so a source file that includes this
// header can expand it again with another X.
MG_GL_FUNCTIONS(MG_GL_DECLARE)
#undef MG_GL_DECLARE

// The first lines of every shader: the language version and, for OpenGL ES (the browser's WebGL2), the default
// precisions. Shaders are written once, in the common part of GLSL 3.30 and GLSL ES 3.00, without these lines.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// GLSL wants #version ahead of everything except blanks and comments, so this text has to come
// first and a shader body must not bring its own #version. The closing newline matters: it ends
// the directive, and without it a body starting with "in vec2 p;" would run on into the version
// line and fail to compile. Joined to a body as one string, it also shifts the line numbers in
// compile errors, by one here and by three with the ES header.
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// Fills every entry point through `getProc`; false with the first missing name.
bool Load(void* (*getProc)(const char*), std::string& missing);

}  // namespace mg::gfx::gl
