/*
 * Turns a parsed JSON document into string maps, checking from the outside in: the top level, then
 * the list, then each record and its fields. The first problem fills `err` and ends the read.
 * Records gather in a local vector that replaces `out` only after the last one passes, so a failed
 * read leaves the caller's vector as it was.
 */
#include "platform/records.h"

#include <algorithm>

namespace mg {

using nlohmann::json;

namespace {

const char* Kind(const json& j) {
    if (j.is_string()) return "a string";
    if (j.is_number()) return "a number";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

}  // namespace

bool ReadRecords(const std::string& path, const std::string& shownName, const RecordSchema& schema,
                 std::vector<Record>& out, DataError& err) {
    json doc;
    if (!ReadJsonFile(path, shownName, doc, err)) return false;
    // Returns false itself, so a check can report and leave in one statement.
    auto fail = [&](const std::string& place, const std::string& problem) {
        err = {shownName, place, problem};
        return false;
    };
    if (!doc.is_object()) return fail("top level", "expected an object with a list \"" + schema.list + "\"");
    // Runs before the list is looked up, so a misspelt list key is reported by name instead of as
    // a missing list.
    for (auto& [key, v] : doc.items())
        if (key != schema.list && key != "comment") return fail("top level", "unknown key \"" + key + "\"");
    auto list = doc.find(schema.list);
    if (list == doc.end() || !list->is_array())
        return fail("top level", "expected a list \"" + schema.list + "\"");

    std::vector<Record> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string place = schema.list + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) return fail(place, std::string("expected an object, found ") + Kind(entry));
        Record r;
        for (auto& [key, v] : entry.items()) {
            if (key == "comment") continue;
            if (std::find(schema.fields.begin(), schema.fields.end(), key) == schema.fields.end())
                return fail(place, "unknown field \"" + key + "\"");
            // Must come before get_ref, which throws when the value is not a string.
            if (!v.is_string()) return fail(place + "." + key, std::string("expected a string, found ") + Kind(v));
            if (v.get_ref<const std::string&>().empty()) return fail(place + "." + key, "empty text");
            r[key] = v.get<std::string>();
        }
        // Unknown fields were refused above, so a record that passes here holds exactly the
        // schema's fields.
        for (auto& f : schema.fields)
            if (!r.count(f)) return fail(place, "missing field \"" + f + "\"");
        records.push_back(std::move(r));
    }
    out = std::move(records);
    return true;
}

}  // namespace mg
