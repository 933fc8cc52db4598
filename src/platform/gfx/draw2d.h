// Flat drawing in window pixels (origin at the top left): coloured and textured quads, triangle fans and circles,
// batched by texture and drawn in the order given. The UI, the console overlay and the on-screen controls use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace mg::gfx {

struct Vertex2D {
    float x, y, u, v, r, g, b, a;
};

class Draw2D {
public:
    Draw2D() = default;
    ~Draw2D();
    Draw2D(const Draw2D&) = delete;
    Draw2D& operator=(const Draw2D&) = delete;

    bool Init(std::string& error);

    // Starts a pass over a viewport of w x h pixels.
    void Begin(int w, int h);
    void End();
    // Draws what is queued (before a texture it uses changes).
    void Flush();

    // Texture kinds: 0 is the built-in white texture.
    enum class TexKind { Color, Alpha };
    void Quad(float x0, float y0, float x1, float y1, Color c);
    void TexturedQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                      unsigned texture, TexKind kind = TexKind::Color);
    // A convex polygon as a fan around its first point.
    void Fan(const std::vector<Vec3>& points, Color c);
    void Circle(float cx, float cy, float radius, Color c, int segments = 40);
    void Ring(float cx, float cy, float radius, float thickness, Color c, int segments = 48);
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color c);
    // Only draws inside this rectangle until cleared (w <= 0 clears).
    void Clip(float x, float y, float w, float h);

    int width() const { return w_; }
    int height() const { return h_; }

    // Makes an RGBA texture (rows from the top); returns its id, 0 on failure.
    static unsigned MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth, bool repeat);
    static void FreeTexture(unsigned id);

private:
    void Use(unsigned texture, TexKind kind);
    void Push(const Vertex2D& v) { verts_.push_back(v); }

    unsigned program_ = 0, plain_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uMode_ = -1, uTex_ = -1, uPlainScreen_ = -1;
    unsigned curTex_ = 0;
    TexKind curKind_ = TexKind::Color;
    int w_ = 0, h_ = 0;
    std::vector<Vertex2D> verts_;
};

// Compiles and links a vertex and a fragment shader; 0 with `error` on failure. Attributes bind in list order.
unsigned BuildProgram(const char* vs, const char* fs, const std::vector<const char*>& attributes, std::string& error);

}  // namespace mg::gfx
