/*
 * Builds a room from a named kit when the object wakes: KitOf turns the place into two prefab
 * names, Awake lays out one floor and four walls from them, and Wear puts the room's materials on.
 * Afterwards Outline gives the room's floor rectangle to minimaps that have no outline yet. An
 * unknown place or a missing prefab is logged and leaves the room unbuilt.
 */
#include "level/RoomShell.h"

#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void RoomShell::Describe(mg::TypeBuilder<RoomShell>& t) {
    t.field("place", &RoomShell::place)
        .field("size", &RoomShell::size)
        .field("center", &RoomShell::center)
        .field("wallThickness", &RoomShell::wallThickness)
        .field("floorMaterial", &RoomShell::floorMaterial)
        .field("wallMaterial", &RoomShell::wallMaterial);
}

// The place must match a table entry exactly, including case. On false, floor and wall keep what
// the caller had in them.
bool RoomShell::KitOf(const std::string& place, std::string& floor, std::string& wall) {
    struct Kit {
        const char* place;
        const char* floor;
        const char* wall;
    };
    static const Kit kits[] = {
        {"kitchen", "Kit/KitchenFloor", "Kit/KitchenWall"}, {"laundry", "Kit/LaundryFloor", "Kit/LaundryWall"},
        {"living", "Kit/LivingFloor", "Kit/LivingWall"},    {"cellar", "Kit/CellarFloor", "Kit/CellarWall"},
        {"garden", "Kit/GardenGround", "Kit/GardenFence"},
    };
    for (const Kit& k : kits) {
        if (place != k.place) continue;
        floor = k.floor;
        wall = k.wall;
        return true;
    }
    return false;
}

// Four corners in order around the room at height 0, with the first not repeated at the end. They
// follow size, so wall thickness is left out: a 4 by 6 room centred on the origin runs from (-2,
// -3) to (2, 3) in x and z.
std::vector<mg::Vec3> RoomShell::Outline() const {
    const float hw = size.x / 2, hd = size.z / 2;
    return {{center.x - hw, 0, center.z - hd}, {center.x + hw, 0, center.z - hd},
            {center.x + hw, 0, center.z + hd}, {center.x - hw, 0, center.z + hd}};
}

namespace {

void Wear(mg::GameObject* piece, mg::Material* material) {
    // A room that names no material keeps the one the prefab came with.
    if (!piece || !material) return;
    if (auto* model = piece->Find("Model"))
        if (auto* look = model->GetComponent<mg::MeshRenderer>()) look->material = material;
}

}  // namespace

void RoomShell::Awake() {
    mg::Engine& engine = mg::Engine::Current();
    std::string floorName, wallName;
    if (!KitOf(place, floorName, wallName)) {
        engine.device.Log(mg::LogLevel::Error, gameObject()->name + ": RoomShell: no kit for the place \"" + place +
                                                   "\" (kitchen, laundry, living, cellar, garden)");
        return;
    }
    auto* floor = engine.assets.Get<mg::Prefab>(mg::AssetKind::Prefab, floorName);
    auto* wall = engine.assets.Get<mg::Prefab>(mg::AssetKind::Prefab, wallName);
    // Both prefabs are checked before anything is created, so a missing one cannot leave half a
    // room.
    if (!floor || !wall) {
        engine.device.Log(mg::LogLevel::Error, gameObject()->name + ": RoomShell: the kit of \"" + place +
                                                   "\" is missing (" + floorName + ", " + wallName + ")");
        return;
    }
    // Worked in double so a wall lands on the same float as a number written in a scene file would.
    const double t = wallThickness, w = size.x, d = size.z, cx = center.x, cz = center.z;
    const float h = size.y;
    // Each wall's centre sits half a thickness outside the room, so that size measures the space
    // between the walls. With depth 6, thickness 0.2 and the centre at 0, north is 3.1 and south
    // is -3.1.
    const float north = static_cast<float>(cz + d / 2 + t / 2), south = static_cast<float>(cz - d / 2 - t / 2);
    const float east = static_cast<float>(cx + w / 2 + t / 2), west = static_cast<float>(cx - w / 2 - t / 2);
    // The north and south walls are longer by a thickness at each end, which covers the corners:
    // width 4 and thickness 0.2 give 4.4. The east and west walls therefore need just the room's
    // depth.
    const float across = static_cast<float>(w + 2 * t), tf = static_cast<float>(t);
    struct Piece {
        const mg::Prefab* prefab;
        const char* name;
        mg::Vec3 position, scale;
        mg::Material* material;
    };
    const Piece pieces[] = {
        {floor, "Floor", {center.x, center.y, center.z}, {size.x, 1, size.z}, floorMaterial},
        {wall, "WallNorth", {center.x, center.y, north}, {across, h, tf}, wallMaterial},
        {wall, "WallSouth", {center.x, center.y, south}, {across, h, tf}, wallMaterial},
        {wall, "WallEast", {east, center.y, center.z}, {tf, h, size.z}, wallMaterial},
        {wall, "WallWest", {west, center.y, center.z}, {tf, h, size.z}, wallMaterial},
    };
    std::size_t index = 0;
    // The pieces are made in table order with indices 0 to 4, so reordering the table changes the
    // index each piece is given.
    for (const Piece& p : pieces)
        Wear(engine.InstantiateChild(*p.prefab, *gameObject(), p.name, p.position, p.scale, index++), p.material);

    // A level has one map, early in the scene: once the first room gave it an outline, the rooms after it skip the
    // walk of the whole scene (a walk per room made a level of many rooms load in quadratic time).
    if (auto* first = engine.FindObjectOfType<mg::Minimap>(true); first && first->outline.empty())
        for (auto* map : engine.FindObjectsOfType<mg::Minimap>(true))
            if (map->outline.empty()) map->outline = Outline();
}

}  // namespace game
