// The local simulation of both ad networks: no network traffic, believable behaviour. Settings in
// AdNetworkSettings (ads.h).
//
// Each network answers from a long-lived worker thread of its own, concurrently with the frames, as a real network
// does. Seeded runs still repeat exactly: every answer (fill or error, its latency with seeded jitter, the ad's
// assets) is decided on the main thread when the request is made, and booked in the engine's callback queue for
// its moment of unscaled time; the worker delivers it whenever its own timing lets it, and the frame that reaches
// the moment waits for it. Full-screen ads play on the ad screen (ad_screen.h).
#pragma once

#include <memory>
#include <utility>

#include "platform/ads/network.h"

namespace mg {

class Engine;

namespace ads {

std::pair<std::unique_ptr<PrimaryNetwork>, std::unique_ptr<FallbackNetwork>> MakeSimNetworks(Engine& engine);

}  // namespace ads
}  // namespace mg
