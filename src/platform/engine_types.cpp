/*
 * Ties built-in component classes to string names in the single registry that Registry::Get()
 * hands out. The names are literals, not derived from the C++ types, so renaming a class leaves
 * its registered name as it was, while changing a literal changes the name that lookups must use.
 */
#include "platform/engine_types.h"

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/controls/controls.h"
#include "platform/minimap/minimap.h"
#include "platform/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/see_through.h"
#include "platform/ui/ui.h"

namespace mg {

void RegisterEngineTypes() {
    auto& r = Registry::Get();
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<PortraitRect>("PortraitRect");
    r.Register<TabletRect>("TabletRect");
    r.Register<GridLayout>("GridLayout");
    r.Register<Image>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<Text>("Text");
    r.Register<Slider>("Slider");
    r.Register<Button>("Button");
    r.Register<AudioSource>("AudioSource");
    r.Register<Joystick>("Joystick");
    r.Register<AttackButton>("AttackButton");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Animation>("Animation");
    r.Register<MapMarker>("MapMarker");
    r.Register<Minimap>("Minimap");
    r.Register<ScreenArrow>("ScreenArrow");
    r.Register<Camera>("Camera");
    r.Register<CameraFollow>("CameraFollow");
    r.Register<SeeThrough>("SeeThrough");
    r.Register<Light>("Light");
    r.Register<AdNetworkSettings>("AdNetworkSettings");
    // The names of these two leave out the ads namespace, so they share one flat set of names with
    // the mg types above and must not clash with them.
    r.Register<ads::NativeAdView>("NativeAdView");
    r.Register<ads::AdScreenPanel>("AdScreenPanel");
}

}  // namespace mg
