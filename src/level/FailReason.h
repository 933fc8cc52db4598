// Why a visit was lost, in one line on the fail panel: the clock ran out, the mouse was bitten to death, or a cat
// caught it. Whatever decides the fail notes its reason as it decides; the first reason of a visit holds (a clock
// that runs out while a dead mouse's panel is still to come changes nothing). One on the level controller.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace mg {
class Text;
}  // namespace mg

namespace game {

class FailReason : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FailReason>& t);

    enum class Why { TimeOut, Bitten, Caught };

    mg::Ref<mg::Text> text;  // the fail panel's line
    std::string timeOut = "Out of time";
    std::string bitten = "Bitten too many times";
    std::string caught = "Caught by the cat";

    // Notes the reason on the level's FailReason, if the scene has one and no reason is noted yet.
    static void Note(Why why);

    void Awake() override;

private:
    bool noted_ = false;
};

}  // namespace game
