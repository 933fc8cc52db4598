// Device and application services: the runtime platform, quitting, URLs, vibration, the log and random numbers.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace mg {

class Journal;

enum class RuntimePlatform { Desktop, Android, IPhone };

const char* RuntimePlatformName(RuntimePlatform p);
bool ParseRuntimePlatform(std::string_view s, RuntimePlatform& out);

enum class LogLevel { Info, Warning, Error };

class Device {
public:
    explicit Device(Journal& journal) : journal_(journal) {}

    RuntimePlatform platform = RuntimePlatform::Desktop;
    // When false (headless), URLs are only recorded, never opened.
    bool openUrls = false;

    void Quit();
    bool quitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }
    // Opens a web or store page with the desktop's opener, spawned without a shell. Returns false for anything that
    // is not a plain URL with a scheme.
    bool OpenURL(const std::string& url);
    void Vibrate();
    void Log(LogLevel level, std::string_view text);

    // Random numbers; the same seed gives the same sequence.
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        rng_.seed(seed);
    }
    // The seed of this run: services with random streams of their own derive them from it.
    std::uint64_t seed() const { return seed_; }
    int RandomRange(int minInclusive, int maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);
    float RandomValue() { return RandomRange(0.0f, 1.0f); }

private:
    Journal& journal_;
    std::uint64_t seed_ = 1;
    std::mt19937_64 rng_{1};
    bool quit_ = false;
};

bool IsPlainUrl(std::string_view url);

}  // namespace mg
