// The journal: every outward effect of the platform (a scene load, a sound, a vibration, a URL, a log line...),
// one entry each, so that headless runs and tests can see what a player would have seen or heard.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct JournalEntry {
    std::string kind;    // "scene.load", "sound", "vibrate", "log.warning", ...
    std::string detail;  // may be empty
};

class Journal {
public:
    void Add(std::string kind, std::string detail = {});
    const std::vector<JournalEntry>& entries() const { return entries_; }
    std::size_t Count(std::string_view kind) const;
    void Clear() { entries_.clear(); }
    // Also tells a listener of each entry as it is added (the headless runner echoes log lines).
    std::function<void(const JournalEntry&)> onAdd;

private:
    std::vector<JournalEntry> entries_;
};

}  // namespace mg
