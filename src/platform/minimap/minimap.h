// The minimap kit: a marker on each thing the map shows (killable creatures, collectable items) and the map
// itself, which lists the live markers and the player's position every frame for the window front end to draw.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace mg {

class Engine;

// A thing on the map. It is shown while its object is active and the component enabled; game code takes it off
// at once with Remove (a killed creature, an item eaten or picked up).
class MapMarker : public Behaviour {
public:
    static void Describe(TypeBuilder<MapMarker>& t);

    std::string icon = "dot";  // what the map draws: a name the front end knows ("enemy", "food", "branch", ...)
    Color color;

    // Off the map from this moment: disabled now and removed from its object at the end of the frame.
    void Remove();
    // Removes every marker on an object; false when it carries none.
    static bool Remove(GameObject* go);
    bool removed() const { return removed_; }

    // The markers shown now (objects active, components enabled) in the engine's loaded scenes, in the order they
    // came on.
    static std::vector<MapMarker*> Live(const Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool removed_ = false;
};

struct MinimapEntry {
    Ref<MapMarker> marker;
    Ref<GameObject> object;
    Vec3 position;         // world position of the marked object
    Vec3 offset;           // position - player position (world axes; the map is the x-z plane)
    float distance = 0;    // from the player in the x-z plane
    bool inRange = false;  // within `range` of the player (always true without a player or with range <= 0)
};

// The map. Each frame, after the updates, it lists the live markers and where the player (the object tagged
// "Player") is. The front end draws the entries within range around the player, `range` world units to the rim.
class Minimap : public Behaviour {
public:
    static void Describe(TypeBuilder<Minimap>& t);

    float range = 60;          // world units from the player to the rim of the map
    bool rotateWithPlayer = true;  // the map turns so the player's heading points up
    // The layout's outline: the corners of the room's walls or fences in the x-z plane (y is ignored), drawn as
    // one closed line around the map's markers.
    std::vector<Vec3> outline;

    // The current target of the level (set by game code each frame): drawn as a ring at its place, held at the
    // rim when it lies beyond the map's range.
    bool hasTarget = false;
    Vec3 targetPosition;

    // Written by Refresh, declared so the console can read them.
    int markerCount = 0;  // live markers listed
    bool hasPlayer = false;
    Vec3 playerPosition;
    float playerHeading = 0;  // the player's yaw, degrees

    const std::vector<MinimapEntry>& markers() const { return entries_; }
    // Lists the markers and the player now (done every frame in LateUpdate).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    std::vector<MinimapEntry> entries_;
};

// An arrow on the screen that points at something: game code places it each frame (`position` from the bottom-left
// corner of its rectangle, 0..1 each way) and turns it (`angle`, degrees anticlockwise from pointing right). The
// front end draws it over its object's rectangle while `visible`, pulled in towards the rectangle's middle as far as
// it takes to keep clear of each shown element in `avoid` (the HUD's controls, bars and captions).
class ScreenArrow : public Behaviour {
public:
    static void Describe(TypeBuilder<ScreenArrow>& t);

    bool visible = false;
    Vec3 position{0.5f, 0.5f, 0};
    float angle = 0;
    float size = 28;  // reference pixels, tip to tail
    Color color{1, 0.85f, 0.2f, 1};
    std::vector<Ref<GameObject>> avoid;
};

}  // namespace mg
