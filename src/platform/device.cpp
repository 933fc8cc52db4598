#include "platform/device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/journal.h"

extern char** environ;

namespace mg {

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhone: return "iphone";
        case RuntimePlatform::Desktop: break;
    }
    return "desktop";
}

bool ParseRuntimePlatform(std::string_view s, RuntimePlatform& out) {
    for (auto p : {RuntimePlatform::Desktop, RuntimePlatform::Android, RuntimePlatform::IPhone})
        if (s == RuntimePlatformName(p)) return out = p, true;
    return false;
}

void Device::Quit() {
    quit_ = true;
    journal_.Add("quit");
}

bool IsPlainUrl(std::string_view url) {
    // scheme ":" rest, the scheme a letter followed by letters, digits, '+', '-' or '.'; no spaces or controls.
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsPlainUrl(url)) {
        Log(LogLevel::Warning, "refused to open a malformed URL");
        return false;
    }
    journal_.Add("url", url);
    if (!openUrls) return true;
    // The URL is one argument of the opener, never parsed by a shell.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    // Reap it without blocking the frame: the opener returns quickly; a second spawn reaps earlier ones.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return true;
}

void Device::Vibrate() { journal_.Add("vibrate"); }

void Device::Log(LogLevel level, std::string_view text) {
    const char* kind = level == LogLevel::Info ? "log.info" : level == LogLevel::Warning ? "log.warning" : "log.error";
    journal_.Add(kind, std::string(text));
}

int Device::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

float Device::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The distribution leaves out its upper end: widen it by one step so the maximum can come up too, and clamp,
    // since rounding inside the distribution can land on the widened end.
    float top = std::nextafter(maxInclusive, std::numeric_limits<float>::infinity());
    return std::min(std::uniform_real_distribution<float>(minInclusive, top)(rng_), maxInclusive);
}

}  // namespace mg
