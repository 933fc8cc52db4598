// The 3D view at a fraction of the window's pixels: drawn into a picture of its own and stretched over the window,
// under the UI, which stays at full resolution. Software GL spends most of a frame filling pixels, so half the
// pixels each way makes the 3D view about four times cheaper to fill.
#pragma once

namespace mg::gfx {

class Draw2D;

class ScaledView {
public:
    ScaledView() = default;
    ~ScaledView();
    ScaledView(const ScaledView&) = delete;
    ScaledView& operator=(const ScaledView&) = delete;

    // Before drawing the 3D view of a w x h window at `scale` (0.25 to 1): false at full scale (draw straight to
    // the window); otherwise the view is drawn into its picture, of sw x sh pixels.
    bool Begin(int w, int h, float scale, int& sw, int& sh);
    // After the 3D view, inside the UI's Begin: stretches the picture over the whole window.
    void Draw(Draw2D& draw, int w, int h);

private:
    void Free();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int tw_ = 0, th_ = 0;
    bool active_ = false;
};

}  // namespace mg::gfx
