// What a visit brought in, for the clear panel: the coins it earned ("+100 coins"), the creatures it beat and the
// time it had left; the panel's balance follows below. The coins count every rise of the balance while the level
// runs (the clear's reward, a rewarded video, coins picked up); spending in the shop takes nothing from them.
// One on the level controller, beside GamePlay.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace mg {
class Text;
}  // namespace mg

namespace game {

class ClearSummary : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ClearSummary>& t);

    mg::Ref<mg::Text> earned;    // "+100 coins"
    mg::Ref<mg::Text> kills;     // "3 rats beaten" / "Kills: 0"
    mg::Ref<mg::Text> timeLeft;  // "Time left 0:42"
    int coinsEarned = 0;         // this visit's earnings so far (console-readable)

    // The words for a count of coins, kills and seconds left: "+100 coins", "Kills: 3", "Time left 1:05".
    static std::string EarnedText(int coins);
    static std::string KillsText(int kills);
    static std::string TimeLeftText(float seconds);

    void Start() override;
    void Update() override;

private:
    int balance_ = 0;
};

}  // namespace game
