// The 3D view's economies, chosen from the frame rate. Below the frame rate aimed at, the next economy is tried:
// first plain texture sampling (each texel as it is, no blending between neighbours: the cheapest way to texture),
// then fewer pixels in the 3D view, in the proportion the frame rate falls short (filling pixels is most of a
// software-drawn frame). Each economy is judged over the next second: one that did not raise the frame rate
// (on a software rasteriser stretching a smaller view over the screen costs as much as it saves) is undone and not
// tried again for a while (longer after each failure). With the frame rate at the display's for a few seconds, the scale steps back up; plain
// sampling, once it paid, stays. The first seconds, and those after a stall, are not judged. The UI always draws
// at full resolution.
#pragma once

namespace app {

class RenderScale {
public:
    static constexpr float kMin = 0.5f;
    static constexpr double kWindow = 1.0;  // seconds of frames judged together
    static constexpr double kGain = 1.05;   // an economy must raise the frame rate at least this much to stay
    static constexpr int kHold = 30;        // windows before an economy that did not pay is first tried again
    static constexpr int kHoldMost = 480;   // the longest wait, as failures double it
    static constexpr int kSettle = 2;       // windows not judged at the start and after a stall

    // `fixed` > 0: always that scale and full sampling; 0: chosen automatically.
    explicit RenderScale(float fixed = 1.0f) : fixed_(fixed), scale_(fixed > 0 ? fixed : 1.0f) {}

    // After each drawn frame, with the real seconds since the one before.
    void Frame(double seconds);
    float scale() const { return scale_; }
    bool plainSampling() const { return plain_; }

private:
    enum class Trial { None, Plain, Scale };
    void Window(double fps);

    float fixed_;
    float scale_;
    bool plain_ = false;
    double elapsed_ = 0;
    int frames_ = 0;
    int goodWindows_ = 0;
    Trial trial_ = Trial::None;
    double before_ = 0;      // the frame rate before the economy on trial
    float scaleBefore_ = 1;  // and the scale
    int plainHold_ = 0, scaleHold_ = 0;
    int plainWait_ = kHold, scaleWait_ = kHold;  // the next hold of each
    int settle_ = kSettle;
};

}  // namespace app
