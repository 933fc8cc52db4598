// Cameras: a view into the scene. The front end shows one camera's view at a time: the most recently enabled
// live camera that is not the main camera (the kill camera tagged "CamChange", a cat's cut-away camera), and the
// main camera (flagged `main` or tagged "MainCamera") when no other is live.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {

class Engine;

class Camera : public Behaviour {
public:
    static void Describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60;  // vertical, degrees
    // The least horizontal field of view, degrees (0: none): on a narrow screen (an upright phone) the vertical
    // field widens as far as it takes to keep this much in view across, so a showcase framed for a landscape
    // screen still fits from side to side.
    float minHorizontalFov = 0;
    float nearClip = 0.3f;   // declared "near"
    float farClip = 1000;    // declared "far"
    float depth = 0;         // draw order among cameras drawn together (lower first)
    bool main = false;       // the main camera; an object tagged "MainCamera" counts as main too
    // The room's look: what is seen where nothing is drawn (sky or ceiling) and the fog things fade into between
    // fogStart and fogEnd (distance along the view). A cut-away camera (kill camera, ...) shows the main
    // camera's, so a level sets them once, on its main camera.
    Color sky{0.58f, 0.76f, 0.93f, 1};
    Color fogColor{0.58f, 0.76f, 0.93f, 1};
    float fogStart = 60;
    float fogEnd = 320;

    bool isMain() const;
    // The vertical field of view shown on a screen of this width / height, degrees.
    float VerticalFov(float aspect) const;
    // When the camera last became live (object active and component enabled); later cameras have larger stamps.
    std::uint64_t enableStamp() const { return stamp_; }

    // The live main camera (the most recently enabled one if there are several); null when there is none.
    static Camera* Main(const Engine& engine);
    static Camera* Main();
    // The camera whose view the front end shows: the most recently enabled live camera that is not main, else the
    // main camera; null when no camera is live.
    static Camera* Current(const Engine& engine);
    static Camera* Current();
    // Every live camera of the engine, in enable order.
    static std::vector<Camera*> Live(const Engine& engine);

    // The screen the views are drawn to, in pixels; the window front end keeps it up to date.
    static inline float screenWidth = 1280;
    static inline float screenHeight = 720;

    // A world position on the screen: pixels from the bottom-left corner, z the distance in front of the camera
    // along its view direction (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t stamp_ = 0;
};

}  // namespace mg
