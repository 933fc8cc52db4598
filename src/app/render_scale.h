// The 3D view's render scale chosen from the frame rate: below the frame rate aimed at, fewer pixels (in the
// proportion the frame rate falls short, since filling pixels is most of a software-drawn frame); with the frame
// rate at the display's for a few seconds, a step back up. The UI always draws at full resolution.
#pragma once

namespace app {

class RenderScale {
public:
    static constexpr float kMin = 0.5f;
    static constexpr double kWindow = 1.0;  // seconds of frames judged together

    // `fixed` > 0: always that scale; 0: chosen automatically.
    explicit RenderScale(float fixed = 1.0f) : fixed_(fixed), scale_(fixed > 0 ? fixed : 1.0f) {}

    // After each drawn frame, with the real seconds since the one before.
    void Frame(double seconds);
    float scale() const { return scale_; }

private:
    float fixed_;
    float scale_;
    double elapsed_ = 0;
    int frames_ = 0;
    int goodWindows_ = 0;
};

}  // namespace app
