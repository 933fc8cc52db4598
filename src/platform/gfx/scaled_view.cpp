/*
 * Renders into an offscreen colour and depth texture, then draws the colour texture over the
 * window. Begin sizes and binds the framebuffer, the caller sets the viewport and draws, and Draw
 * goes back to the window's framebuffer and paints the picture there. active_ links the two: Draw
 * does nothing unless Begin returned true. The textures are kept between frames and remade only
 * when the scaled size changes.
 */
#include "platform/gfx/scaled_view.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/draw2d.h"
#include "platform/gfx/gl.h"

namespace mg::gfx {

using namespace gl;

ScaledView::~ScaledView() { Free(); }

// Names that are 0 are skipped, so a view that never left full scale makes no GL calls here.
// Zeroing the size makes the next scaled Begin build everything anew.
void ScaledView::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    tw_ = th_ = 0;
}

bool ScaledView::Begin(int w, int h, float scale, int& sw, int& sh) {
    active_ = false;
    // Written with ! so that a NaN scale also counts as full scale.
    if (!(scale < 0.999f) || w <= 0 || h <= 0) return false;
    scale = std::max(scale, 0.25f);
    // For example, 1920 x 1080 at 0.5 gives 960 x 540; a scale of 0.1 was raised to 0.25 and gives
    // 480 x 270.
    sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    if (sw != tw_ || sh != th_) {
        Free();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sw, sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and GL's default minifying filter wants mipmaps: left at that, the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, sw, sh, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!complete) {  // a driver that cannot: the view is drawn at full scale
            Free();
            return false;
        }
        tw_ = sw;
        th_ = sh;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    active_ = true;
    return true;
}

void ScaledView::Draw(Draw2D& draw, int w, int h) {
    if (!active_) return;
    // Opaque everywhere, whatever the see-through things left in the picture's alpha.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Switched only now, since the alpha clear above must reach the picture and not the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // The picture's rows run from the bottom up. It covers the screen: copied, not blended (blending a full
    // screen is a software rasteriser's dearest pass).
    glDisable(GL_BLEND);
    draw.TexturedQuad(0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1, 1, 0, {1, 1, 1, 1}, color_);
    draw.Flush();
    glEnable(GL_BLEND);
    active_ = false;
}

}  // namespace mg::gfx
