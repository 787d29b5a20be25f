#pragma once
// Deciding what the settings store does with whatever it finds on disk when it opens: a good
// file, none, a damaged one, a log that belongs elsewhere, a folder it may not write.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/settings_store_file.h"

namespace engine::settings_file {

struct OpenedStore {
    std::unique_ptr<Database> database;  // null: the store runs in memory
    std::vector<Row> rows;               // the values to start with
    bool rowsStored = false;             // `rows` are in `database`
};

// Opens `file` in `directory` (creating what is missing) and logs every decision it makes.
// Never fails: at worst the store runs in memory with whatever could be read.
OpenedStore openStore(const std::string& directory, const std::string& file);

}  // namespace engine::settings_file
