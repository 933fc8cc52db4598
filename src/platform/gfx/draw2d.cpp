/*
 * Draws flat and textured 2D shapes with OpenGL, in pixels with y running down from the top left.
 * Shapes append triangles to one shared vertex list, which goes to the GPU in a single draw call
 * until the texture, its kind or the clip changes. Init has to succeed first, with a GL context
 * current; then each pass runs Begin, shapes and clips, End. Triangles still queued reach the
 * screen only through End's flush.
 */
#include "platform/gfx/draw2d.h"

#include <cmath>

#include "platform/gfx/gl.h"
#include "platform/gfx/pixel_int.h"

namespace mg::gfx {

using namespace gl;

namespace {

// Maps pixels to clip space and flips y: on an 800x600 screen (0, 0) becomes (-1, 1) and (800,
// 600) becomes (1, -1).
const char* kVertex = R"(in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// In mode 1 the red channel serves as coverage over white, so the vertex colour alone gives the
// tint: red 0.5 with vertex alpha 0.8 comes out at alpha 0.4.
const char* kFragment = R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_mode;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    if (u_mode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    o_color = v_color * t;
}
)";

// Flat colour (the built-in white texture) without a texture read: on a software rasteriser a lookup per pixel
// is most of a blended quad's cost.
const char* kPlainFragment = R"(in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Returns 0 and fills `error` on failure. GL joins the two strings in order, so the shared header
// comes before the source.
unsigned Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {kShaderHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// The caller owns the program returned; on failure the result is 0, `error` holds the log and
// nothing is left allocated.
unsigned BuildProgram(const char* vs, const char* fs, const std::vector<const char*>& attributes, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // An attribute's place in the list becomes its location. Bindings only take effect at link
    // time, so they must come before glLinkProgram.
    for (std::size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(p, static_cast<GLuint>(i), attributes[i]);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

Draw2D::~Draw2D() {
    // Init makes this program before anything else, so without it there is nothing to free.
    if (!program_) return;
    glDeleteProgram(program_);
    if (plain_) glDeleteProgram(plain_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    FreeTexture(white_);
}

bool Draw2D::Init(std::string& error) {
    program_ = BuildProgram(kVertex, kFragment, {"a_pos", "a_uv", "a_color"}, error);
    if (!program_) return false;
    uScreen_ = glGetUniformLocation(program_, "u_screen");
    uMode_ = glGetUniformLocation(program_, "u_mode");
    uTex_ = glGetUniformLocation(program_, "u_tex");
    std::string ignored;  // without it, flat colour goes through the textured program
    // Uses the same vertex shader and attribute order as the main program, so one vertex array
    // serves both.
    plain_ = BuildProgram(kVertex, kPlainFragment, {"a_pos", "a_uv", "a_color"}, ignored);
    if (plain_) uPlainScreen_ = glGetUniformLocation(plain_, "u_screen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment, so the bind must precede the
    // layout calls. They describe position at float 0, texture coordinates at float 2 and colour
    // at float 4.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // Opaque white leaves the vertex colour unchanged when multiplied, so flat shapes also work
    // through the textured program.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false, false);
    return white_ != 0;
}

unsigned Draw2D::MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    if (!t) return 0;
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this setting a texture that has
        // none would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t;
}

void Draw2D::FreeTexture(unsigned id) {
    if (id) glDeleteTextures(1, &id);
}

void Draw2D::Begin(int w, int h) {
    w_ = w;
    h_ = h;
    verts_.clear();
    curTex_ = white_;
    curKind_ = TexKind::Color;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up properly: 0.5 drawn over 1
    // stays 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Draw2D::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
}

void Draw2D::Use(unsigned texture, TexKind kind) {
    if (texture == 0) texture = white_, kind = TexKind::Color;
    if (texture == curTex_ && kind == curKind_) return;
    // Queued vertices belong to the old texture, so they are drawn before the switch.
    Flush();
    curTex_ = texture;
    curKind_ = kind;
}

void Draw2D::Flush() {
    if (verts_.empty()) return;
    if (curTex_ == white_ && plain_) {
        glUseProgram(plain_);
        glUniform2f(uPlainScreen_, static_cast<float>(w_), static_cast<float>(h_));
    } else {
        glUseProgram(program_);
        glUniform2f(uScreen_, static_cast<float>(w_), static_cast<float>(h_));
        glUniform1i(uMode_, curKind_ == TexKind::Alpha ? 1 : 0);
        glUniform1i(uTex_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, curTex_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex2D)), verts_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    glBindVertexArray(0);
    verts_.clear();
}

void Draw2D::Clip(float x, float y, float w, float h) {
    // The scissor applies at draw time, so shapes queued earlier must go out under the old clip.
    Flush();
    // An empty size turns clipping off; it does not hide what follows.
    if (w <= 0 || h <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts y from the bottom: with height 600, a clip at y 100 and 50 high starts at
    // 450.
    glScissor(PixelInt(std::floor(x), -kMaxPixels, kMaxPixels), PixelInt(std::floor(h_ - (y + h)), -kMaxPixels, kMaxPixels),
              PixelInt(std::ceil(w), 0, kMaxPixels), PixelInt(std::ceil(h), 0, kMaxPixels));
}

void Draw2D::Quad(float x0, float y0, float x1, float y1, Color c) {
    TexturedQuad(x0, y0, x1, y1, 0, 0, 1, 1, c, 0);
}

void Draw2D::TexturedQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                          unsigned texture, TexKind kind) {
    // Leaving before Use keeps an invisible quad from splitting the batch.
    if (c.a <= 0) return;
    Use(texture, kind);
    Vertex2D a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    Vertex2D d{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, e{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    Push(a), Push(b), Push(e), Push(a), Push(e), Push(d);
}

// Triangles all start at p[0], so the outline should be convex; five points give three triangles.
// The z values are ignored.
void Draw2D::Fan(const std::vector<Vec3>& p, Color c) {
    if (p.size() < 3 || c.a <= 0) return;
    Use(0, TexKind::Color);
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        Push({p[0].x, p[0].y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        Push({p[i].x, p[i].y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
        Push({p[i + 1].x, p[i + 1].y, 0.5f, 0.5f, c.r, c.g, c.b, c.a});
    }
}

void Draw2D::Circle(float cx, float cy, float r, Color c, int segments) {
    std::vector<Vec3> pts;
    pts.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * i / segments;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
    }
    Fan(pts, c);
}

void Draw2D::Ring(float cx, float cy, float r, float t, Color c, int segments) {
    if (c.a <= 0) return;
    Use(0, TexKind::Color);
    // The thickness grows inwards: r 20 and t 4 give an inner radius of 16. A thickness of r or
    // more fills the disc.
    float ri = std::max(r - t, 0.0f);
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
        Vertex2D o0{cx + r * std::cos(a0), cy + r * std::sin(a0), 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        Vertex2D o1{cx + r * std::cos(a1), cy + r * std::sin(a1), 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        Vertex2D i0{cx + ri * std::cos(a0), cy + ri * std::sin(a0), 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        Vertex2D i1{cx + ri * std::cos(a1), cy + ri * std::sin(a1), 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        Push(o0), Push(o1), Push(i1), Push(o0), Push(i1), Push(i0);
    }
}

void Draw2D::RoundedRect(float x0, float y0, float x1, float y1, float r, Color c) {
    // Corners can't exceed half of either side: a 100x20 box asked for radius 30 gets 10.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    if (r < 1) {
        Quad(x0, y0, x1, y1, c);
        return;
    }
    std::vector<Vec3> pts;
    // Corner centres follow the angle as it grows with y down: bottom right, bottom left, top
    // left, top right. Each adds seven points over a quarter turn, and the 28 points form a convex
    // outline that Fan can fill; another order would make it cross itself.
    const float cx[4] = {x1 - r, x0 + r, x0 + r, x1 - r}, cy[4] = {y1 - r, y1 - r, y0 + r, y0 + r};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 6; ++i) {
            float a = 1.5707963f * (k + i / 6.0f);
            pts.push_back({cx[k] + r * std::cos(a), cy[k] + r * std::sin(a), 0});
        }
    Fan(pts, c);
}

}  // namespace mg::gfx
