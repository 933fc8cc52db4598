// Dresses the female's body in the skin of the character chosen in the menu.
#pragma once

#include <vector>

#include "platform/behaviour.h"

namespace mg {
struct Material;
}  // namespace mg

namespace game {

class FemaleSkin : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FemaleSkin>& t);

    mg::Ref<mg::GameObject> MouseBody;    // has the renderer to dress
    std::vector<mg::Material*> MouseSkins;  // one per character index; an index outside leaves the body as it is

    void Update() override;
};

}  // namespace game
