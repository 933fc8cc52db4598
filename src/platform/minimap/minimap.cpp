/*
 * Keeps one process-wide list of enabled markers and turns it into each map's entries. A marker
 * enters the list in OnEnable and leaves it in OnDisable, so the list owns nothing. Live and
 * Refresh both filter it by engine, since several engines share it. Refresh finds the player
 * first, because the offsets, distances and range tests of the entries are measured from there.
 */
#include "platform/minimap/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/tags.h"

namespace mg {

namespace {
// Every live marker of every engine, in the order they came on. Markers leave it in OnDisable, which the engine
// also calls before a marker or its object is destroyed.
std::vector<MapMarker*>& LiveMarkers() {
    static std::vector<MapMarker*> live;
    return live;
}
}  // namespace

void MapMarker::Describe(TypeBuilder<MapMarker>& t) {
    t.field("icon", &MapMarker::icon).field("color", &MapMarker::color).op("Remove", &MapMarker::Remove);
}

void MapMarker::OnEnable() {
    if (!removed_) LiveMarkers().push_back(this);
}

void MapMarker::OnDisable() { std::erase(LiveMarkers(), this); }

void MapMarker::Remove() {
    if (removed_) return;
    // Set before the marker is disabled, so that enabling it again before the frame ends cannot
    // put it back in the list.
    removed_ = true;
    SetEnabled(false);
    gameObject()->engine()->Destroy(this);
}

bool MapMarker::Remove(GameObject* go) {
    if (!go) return false;
    bool any = false;
    // Destruction waits for the end of the frame, so the component list stays intact during this
    // walk.
    for (auto& c : go->components())
        if (auto* m = dynamic_cast<MapMarker*>(c.get())) {
            m->Remove();
            any = true;
        }
    return any;
}

std::vector<MapMarker*> MapMarker::Live(const Engine& engine) {
    std::vector<MapMarker*> out;
    for (auto* m : LiveMarkers())
        if (m->gameObject()->engine() == &engine) out.push_back(m);
    return out;
}

void Minimap::Describe(TypeBuilder<Minimap>& t) {
    t.field("range", &Minimap::range)
        .field("rotateWithPlayer", &Minimap::rotateWithPlayer)
        .field("outline", &Minimap::outline)
        .field("hasTarget", &Minimap::hasTarget)
        .field("targetPosition", &Minimap::targetPosition)
        .field("markerCount", &Minimap::markerCount)
        .field("hasPlayer", &Minimap::hasPlayer)
        .field("playerPosition", &Minimap::playerPosition)
        .field("playerHeading", &Minimap::playerHeading);
}

void ScreenArrow::Describe(TypeBuilder<ScreenArrow>& t) {
    t.field("visible", &ScreenArrow::visible)
        .field("position", &ScreenArrow::position)
        .field("angle", &ScreenArrow::angle)
        .field("size", &ScreenArrow::size)
        .field("color", &ScreenArrow::color)
        .field("avoid", &ScreenArrow::avoid);
}

void Minimap::Refresh() {
    Engine& engine = *gameObject()->engine();
    GameObject* player = engine.FindWithTag(kPlayerTag);
    hasPlayer = player != nullptr;
    playerPosition = player ? player->position() : Vec3{};
    if (player) {
        Vec3 f = player->forward();
        // Measured from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives -90,
        // which becomes 270.
        playerHeading = std::atan2(f.x, f.z) * 57.29578f;
        if (playerHeading < 0) playerHeading += 360;
    } else {
        playerHeading = 0;
    }
    entries_.clear();
    for (auto* m : LiveMarkers()) {
        GameObject* go = m->gameObject();
        if (go->engine() != &engine) continue;
        MinimapEntry e;
        e.marker = m;
        e.object = go;
        e.position = go->position();
        e.offset = e.position - playerPosition;
        // Height is left out: an offset of (3, 10, 4) is 5 units away.
        e.distance = std::sqrt(e.offset.x * e.offset.x + e.offset.z * e.offset.z);
        e.inRange = !player || range <= 0 || e.distance <= range;
        entries_.push_back(e);
    }
    markerCount = static_cast<int>(entries_.size());
}

}  // namespace mg
