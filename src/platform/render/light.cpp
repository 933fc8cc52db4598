/*
 * Keeps one shared list of enabled lights in the order they were enabled, from which an engine
 * picks its own.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/engine.h"

namespace mg {

namespace {
std::vector<Light*>& LiveLights() {
    static std::vector<Light*> live;
    return live;
}
}  // namespace

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color).field("skyAmbient", &Light::skyAmbient).field("groundAmbient", &Light::groundAmbient);
}

void Light::OnEnable() { LiveLights().push_back(this); }

void Light::OnDisable() { std::erase(LiveLights(), this); }

Light* Light::Current(const Engine& engine) {
    auto& live = LiveLights();
    // Searched newest first, so disabling the current light hands over to the one enabled before
    // it.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->gameObject()->engine() == &engine) return *it;
    return nullptr;
}

}  // namespace mg
