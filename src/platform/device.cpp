#include "platform/device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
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

namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A link as a log line may show it: no control bytes, not endless.
std::string Printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) out += (c < ' ' || c == 0x7f) ? '?' : static_cast<char>(c);
    if (url.size() > 200) out += "...";
    return out;
}
}  // namespace

bool IsOpenableUrl(std::string_view url, RuntimePlatform platform) {
    if (!IsPlainUrl(url)) return false;
    std::string_view scheme = platform == RuntimePlatform::Android  ? "market://"
                              : platform == RuntimePlatform::IPhone ? "itms-apps://"
                                                                    : "";
    if (!scheme.empty() && StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    // https, then a host: something other than a path, query or fragment right after the slashes.
    constexpr std::string_view kHttps = "https://";
    if (!StartsWithNoCase(url, kHttps) || url.size() == kHttps.size()) return false;
    char first = url[kHttps.size()];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

Device::~Device() { ReapOpeners(); }

// Only the openers this game started, never any other child of the process; none of them is waited for.
void Device::ReapOpeners() {
    std::erase_if(openers_, [](int pid) { return waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG) != 0; });
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url, platform)) {
        Log(LogLevel::Warning, "Refused to open \"" + Printable(url) + "\": only https pages open.");
        return false;
    }
    journal_.Add("url", url);
    if (!openUrls) return true;
#ifdef __EMSCRIPTEN__
    // In the browser the page opens it in a new tab; the URL goes over as a string, never as code.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    ReapOpeners();
    // The URL is one argument of the opener, never parsed by a shell.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    openers_.push_back(static_cast<int>(pid));
    return true;
#endif
}

void Device::Vibrate() {
    journal_.Add("vibrate");
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (typeof navigator !== "undefined" && navigator.vibrate) navigator.vibrate(200); });
#endif
}

void Device::Log(LogLevel level, std::string_view text) {
    const char* kind = level == LogLevel::Info ? "log.info" : level == LogLevel::Warning ? "log.warning" : "log.error";
    journal_.Add(kind, std::string(text));
}

}  // namespace mg
