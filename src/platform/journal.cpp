/*
 * Appends entries and counts those of one kind by exact match.
 */
#include "platform/journal.h"

#include <algorithm>

namespace mg {

void Journal::Add(std::string kind, std::string detail) {
    entries_.push_back({std::move(kind), std::move(detail)});
    // The listener gets a reference into entries_, which a later Add may invalidate.
    if (onAdd) onAdd(entries_.back());
}

std::size_t Journal::Count(std::string_view kind) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const JournalEntry& e) { return e.kind == kind; }));
}

}  // namespace mg
