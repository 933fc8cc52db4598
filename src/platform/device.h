// Device and application services: the runtime platform, quitting, URLs, vibration, the log and random numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"

namespace mg {

class Journal;

enum class RuntimePlatform { Desktop, Android, IPhone };

const char* RuntimePlatformName(RuntimePlatform p);
bool ParseRuntimePlatform(std::string_view s, RuntimePlatform& out);

enum class LogLevel { Info, Warning, Error };

class Device {
public:
    explicit Device(Journal& journal) : journal_(journal) {}
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    RuntimePlatform platform = RuntimePlatform::Desktop;
    // When false (headless), URLs are only recorded, never opened.
    bool openUrls = false;

    void Quit();
    bool quitRequested() const { return quit_; }
    // Opens a web or store page with the desktop's opener, spawned without a shell. Only https pages open (and, on
    // a phone, its store's own links); anything else is refused with a warning in the log and opens nothing.
    bool OpenURL(const std::string& url);
    void Vibrate();
    void Log(LogLevel level, std::string_view text);

    // Random numbers; the same seed gives the same sequence, in every build.
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        random_.Seed(seed);
    }
    // The seed of this run: services with random streams of their own derive them from it.
    std::uint64_t seed() const { return seed_; }
    int RandomRange(int minInclusive, int maxExclusive) { return random_.Range(minInclusive, maxExclusive); }
    float RandomRange(float minInclusive, float maxInclusive) { return random_.Range(minInclusive, maxInclusive); }
    float RandomValue() { return RandomRange(0.0f, 1.0f); }

private:
    Journal& journal_;
    std::uint64_t seed_ = 1;
    Random random_{1};
    bool quit_ = false;
    std::vector<int> openers_;  // opener processes started and not yet reaped
    void ReapOpeners();
};

bool IsPlainUrl(std::string_view url);
// A link the game may open on this platform: an https page with a host, or the phone store's own scheme
// ("market://" on Android, "itms-apps://" on iPhone).
bool IsOpenableUrl(std::string_view url, RuntimePlatform platform);
// Every byte but the unreserved ones (letters, digits, "-._~") as %XX: a value that can go into a URL's query.
std::string PercentEncode(std::string_view text);

}  // namespace mg
