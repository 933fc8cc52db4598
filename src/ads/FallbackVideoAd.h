// Shows the fallback network's video placement in place of an interstitial the primary network did not load.
// No reward: the show carries no finish callback.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace game {

class FallbackVideoAd : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FallbackVideoAd>& t);

    std::string placementId = "video";

    // Shows the placement's content if it is show-able; otherwise nothing.
    void ShowAdWhenReady();
    // The same, only when the placement reports ready (for buttons).
    void ShowAd();
};

}  // namespace game
