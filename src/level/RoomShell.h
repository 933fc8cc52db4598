// The shell of a level's room: its floor and its four walls (or garden fences), built from the room's rectangle
// when the level loads, before the navigation mesh is made from them. The floor is `size.x` wide and `size.z` deep
// around `center`; the walls stand `size.y` high just outside its edges, the north and south ones long enough to
// close the corners. The pieces are the kit of the `place` ("kitchen", "laundry", "living", "cellar", "garden"),
// become the first children of this object ("Floor", "WallNorth", "WallSouth", "WallEast", "WallWest") and may
// wear other materials. A minimap with no outline of its own gets the floor's rectangle. One on a level's "Room".
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {
struct Material;
}  // namespace mg

namespace game {

class RoomShell : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<RoomShell>& t);

    std::string place = "kitchen";
    mg::Vec3 size{40, 6, 40};  // floor width (x), wall height (y), floor depth (z)
    mg::Vec3 center;           // the middle of the floor, on the ground
    float wallThickness = 0.6f;
    mg::Material* floorMaterial = nullptr;  // none: the kit's own
    mg::Material* wallMaterial = nullptr;

    // The kit prefabs of a place ("Kit/KitchenFloor", "Kit/KitchenWall"); false for a place with no kit.
    static bool KitOf(const std::string& place, std::string& floor, std::string& wall);
    // The floor's corners in the x-z plane, anticlockwise from the south-west one (the minimap's outline).
    std::vector<mg::Vec3> Outline() const;

    void Awake() override;
};

}  // namespace game
