// Lists of flat text records in a data file, for game tables that are not scenes (the level catalog, ...):
//
//   {"comment": "...", "LIST": [{"FIELD": "text", ...}, ...]}
//
// Every record must hold exactly the fields its schema names, each a non-empty string ("comment" is allowed and
// skipped). A broken file is refused with the file, the record and the field, so game code never reads the
// underlying file format itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace mg {

struct RecordSchema {
    std::string list;                 // the key of the list in the file
    std::vector<std::string> fields;  // every field a record must have
};

using Record = std::map<std::string, std::string>;

// Reads `path` (shown as `shownName` in errors). False with `err` naming the place of the first problem.
bool ReadRecords(const std::string& path, const std::string& shownName, const RecordSchema& schema,
                 std::vector<Record>& out, DataError& err);

}  // namespace mg
