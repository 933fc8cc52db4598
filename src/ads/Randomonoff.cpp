/*
 * Rotates the promotion buttons and turns a press into a store page. The repeating draw changes
 * only which button is visible; a press brings its own app number, so PageOf does not consult the
 * draw.
 */
#include "ads/Randomonoff.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace game {

void Randomonoff::Describe(mg::TypeBuilder<Randomonoff>& t) {
    t.field("ads", &Randomonoff::ads)
        .field("check", &Randomonoff::check)
        .field("storeHost", &Randomonoff::storeHost)
        .field("packageIds", &Randomonoff::packageIds)
        .op("adchange", &Randomonoff::adchange)
        .op("AdsButton", &Randomonoff::AdsButton);
}

void Randomonoff::Start() { InvokeRepeating("adchange", kFirstDraw, kPeriod); }

void Randomonoff::adchange() {
    const int n = static_cast<int>(ads.size());
    if (n == 0) return;
    check = mg::Engine::Current().device.RandomRange(0, n);
    // Each button is set, whatever its earlier state: with n 5 and check 2, only button 2 stays
    // on.
    for (int i = 0; i < n; ++i) mg::SetActive(ads[static_cast<std::size_t>(i)], i == check);
}

std::string Randomonoff::PageOf(int count) const {
    // With three package ids, count 3 is below kPromotedApps but fails the size test, which keeps
    // the index in bounds.
    if (count < 0 || count >= kPromotedApps || count >= static_cast<int>(packageIds.size())) return {};
    const std::string& id = packageIds[static_cast<std::size_t>(count)];
    if (id.empty()) return {};
    return storeHost + kListingPath + mg::PercentEncode(id);
}

void Randomonoff::AdsButton(int count) {
    const std::string page = PageOf(count);
    if (!page.empty()) mg::Engine::Current().device.OpenURL(page);
}

}  // namespace game
