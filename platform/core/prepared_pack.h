#pragma once
// The prepared form of content files: one pack file ("prepared.pack" in the content folder),
// written at build time by tools/prepare_assets from the text sources (.obj meshes, .png
// pictures) and mapped by the engine, so that a first open copies ready arrays instead of
// parsing text and inflating pictures. The sources stay the truth: each entry records the hash,
// size and modification time of the source it was made from, and an entry whose source has
// changed since is not used (docs/assets.md).
//
// Layout (little-endian): the magic "FBPREP01", the entry count (u32) and a zero u32, then per
// entry: path length (u16), kind (u16), format version (u32), source hash, source size, source
// modification time in ns (u64 each), data offset and data size (u64 each), the path bytes; then
// the data blobs, each starting at a multiple of 8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PreparedKind : std::uint16_t { Mesh = 1, Picture = 2 };

struct PreparedSource {
    std::uint64_t hash = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // ns since the epoch, as stat() gives it
};

struct PreparedEntry {
    std::string path;  // content path of the source
    PreparedKind kind = PreparedKind::Mesh;
    std::uint32_t formatVersion = 0;
    PreparedSource source;
    std::string_view data;  // inside the pack's mapping
};

class PreparedPack {
public:
    static constexpr const char* kFileName = "prepared.pack";

    PreparedPack();
    ~PreparedPack();
    PreparedPack(const PreparedPack&) = delete;
    PreparedPack& operator=(const PreparedPack&) = delete;

    // Maps the pack file. False with `error` when it cannot be read or is damaged.
    bool open(const std::string& file, std::string& error);
    const PreparedEntry* find(std::string_view path) const;
    const std::vector<PreparedEntry>& entries() const { return entries_; }

private:
    struct Mapping;
    std::unique_ptr<Mapping> mapping_;
    std::vector<PreparedEntry> entries_;  // sorted by path
};

// Builds a pack file; the write goes to a temporary file renamed over the old one, so a reader
// never sees half a pack.
class PreparedPackWriter {
public:
    void add(std::string path, PreparedKind kind, std::uint32_t formatVersion, PreparedSource source, std::string data);
    bool write(const std::string& file, std::string& error) const;

private:
    struct Item {
        PreparedEntry entry;
        std::string data;
    };
    std::vector<Item> items_;
};

// The hash, size and modification time of a file; false when it cannot be read.
bool describeSource(const std::string& file, PreparedSource& out, std::string* bytes = nullptr);
// Size and modification time only (no read). False when the file is missing.
bool statSource(const std::string& file, PreparedSource& out);

}  // namespace engine
