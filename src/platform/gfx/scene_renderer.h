// The 3D scene: every MeshRenderer active in the hierarchy drawn with its model and material (colour, pattern or
// image texture), lit by one directional light with sky and ground ambient, fading into the sky colour with
// distance. The view is the scene's current camera (see Camera::Current), else an object tagged "MainCamera",
// else a view from behind and above the object tagged "Player", else a view of the origin.
// A model (platform/model) is drawn from its node objects' current poses, skinned on the GPU; things outside the
// view or under a pixel are left out, repeats of one mesh and look go in one instanced draw, and models of a
// creature's or a prop's size get a soft shadow on the ground under them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/mat4.h"

namespace mg {
class Engine;
}

namespace mg::gfx {

class TextureCache;

struct CameraView {
    Vec3 eye{0, 6, -12};
    Vec3 forward{0, -0.4f, 1};
    Vec3 up{0, 1, 0};
    float fov = 60, nearZ = 0.1f, farZ = 600;
    Color sky{0.58f, 0.76f, 0.93f, 1};
    Color fogColor{0.58f, 0.76f, 0.93f, 1};
    float fogStart = 60, fogEnd = 320;
    enum class Source { Camera, Tagged, Player, Default } source = Source::Default;
};

// The view the scene asks for (see above). Sky and fog come from the main camera when there is one, so a
// cut-away camera shows the room as the main camera does.
CameraView FindCamera(const Engine& e);

// The scene's directional light: its Light component (see platform/render/light.h), else an object named
// "Directional Light" or "Sun" shining along its forward axis, else a sun from above.
struct SceneLight {
    Vec3 direction{0.35f, -0.85f, 0.4f};
    Color color{0.78f, 0.76f, 0.7f, 1};
    Color skyAmbient{0.42f, 0.46f, 0.52f, 1};
    Color groundAmbient{0.26f, 0.24f, 0.22f, 1};
};
SceneLight FindLight(const Engine& e);

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Clears to the sky and draws the scene into a w x h viewport.
    void Draw(const Engine& e, int w, int h, TextureCache& textures);
    // Plain sampling: each texel as it is, without blending neighbours or mip levels (the cheapest way to
    // texture on a software rasteriser; tiles and boards keep their edges, close up they are crisper).
    void SetPlainSampling(bool on);
    // Skinning on the CPU: creatures' vertices posed by the game's frame instead of per vertex by the rasteriser
    // (a software rasteriser runs the skinned shader's blend of joint matrices slowly). The same picture.
    void SetCpuSkinning(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg::gfx
