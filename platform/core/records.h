#pragma once
// Data records in resource folders: content/Resources/<Folder>/<name>.json, read into a struct
// (or any type with a field codec) through the same decoders as scene files. JSON objects are
// structs, arrays are lists or tuples, "#rrggbb" strings are colours.

#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

// Reads one record file into a parsed value; false with `error` naming the file.
bool readRecordValue(Assets& assets, const std::string& folder, const std::string& name, Value& out, std::string& error);

namespace records_detail {
class RecordLoader final : public FieldLoader {
public:
    explicit RecordLoader(Assets& assets) : assets_(assets) {}
    Assets& assets() override { return assets_; }
    void deferReference(const Value&, std::function<std::string(GameObject*)>) override { refused = true; }
    bool refused = false;

private:
    Assets& assets_;
};
}  // namespace records_detail

template <class T>
bool loadRecord(Assets& assets, const std::string& folder, const std::string& name, T& out, std::string& error) {
    Value v;
    if (!readRecordValue(assets, folder, name, v, error)) return false;
    records_detail::RecordLoader loader(assets);
    error = FieldCodec<T>::decode(v, out, loader);
    if (error.empty() && loader.refused) error = "a record cannot refer to scene objects";
    if (!error.empty()) error = assets.resourcePath(folder, name) + ": " + error;
    return error.empty();
}

// Every record of a folder, in name order. Records that fail are skipped with their error kept.
template <class T>
std::vector<T> loadAllRecords(Assets& assets, const std::string& folder, std::vector<std::string>* errors = nullptr) {
    std::vector<T> out;
    for (const std::string& name : assets.listResources(folder)) {
        T record{};
        std::string error;
        if (loadRecord(assets, folder, name, record, error)) out.push_back(std::move(record));
        else if (errors) errors->push_back(error);
    }
    return out;
}

}  // namespace engine
