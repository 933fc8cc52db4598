// The "More games" promotion: a row of buttons for five other apps of the studio, one shown at a time. Half a
// second after the component's first frame, and every 3 s after that on game time, one button is drawn at random
// (the one shown before may come again) and shown alone. A button's press opens the store listing page of its app.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace game {

class Randomonoff : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Randomonoff>& t);

    static constexpr float kFirstDraw = 0.5f;  // seconds after the first frame
    static constexpr float kPeriod = 3;        // seconds between draws
    static constexpr int kPromotedApps = 5;    // the apps are numbered 0 to 4
    static constexpr const char* kListingPath = "/store/apps/details?id=";

    // Scene data.
    std::vector<mg::Ref<mg::GameObject>> ads;  // the promotion buttons, in a fixed order
    std::string storeHost;             // scheme and host of the app store's web listing pages
    std::vector<std::string> packageIds;  // the store package id of promoted app 0, 1, ...

    void Start() override;

    // Draws one button and shows it alone; with no buttons nothing changes.
    void adchange();
    // Opens the listing page of promoted app `count` (0 to 4); any other number, or an app the scene gives no
    // package id, opens nothing. The shown button stays as it is.
    void AdsButton(int count);

    // The listing page of promoted app `count`, or empty when there is none.
    std::string PageOf(int count) const;

private:
    int check = 0;  // index in `ads` of the button shown by the last draw
};

}  // namespace game
