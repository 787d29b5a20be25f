/*
 * Writes and reads a single file made of an index followed by data blobs. The writer collects
 * items through add and lays them out in write; open maps the file, checks the index against the
 * file's length and sorts the entries, which find then searches by halving. Entry data are views
 * into the mapping, so they last only until the pack is reopened or destroyed. The two source
 * functions supply the stamp that is stored with an entry.
 */
#include "platform/core/prepared_pack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/content_hash.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "prepared packs are read in place as little-endian");

namespace {

constexpr char kMagic[8] = {'F', 'B', 'P', 'R', 'E', 'P', '0', '1'};
constexpr std::size_t kHeaderSize = 16;
// 48 bytes: 8 for the three small fields and 40 for the five 64-bit ones. The path bytes follow
// and are not counted.
constexpr std::size_t kRecordSize = 2 + 2 + 4 + 8 * 5;

template <class T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T get(const char* p) {
    // Records follow paths of varying length, so a field may sit at an unaligned address, which a
    // copy handles and a cast pointer would not.
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

}  // namespace

// The pack's bytes: mapped where the system can, else read whole.
struct PreparedPack::Mapping {
    void* address = nullptr;
    std::size_t length = 0;
    std::string copy;

    std::string_view bytes() const {
        return address ? std::string_view(static_cast<const char*>(address), length) : std::string_view(copy);
    }
    ~Mapping() {
        if (address) munmap(address, length);
    }
};

// Defined here because deleting through unique_ptr needs the complete Mapping type.
PreparedPack::PreparedPack() = default;
PreparedPack::~PreparedPack() = default;

bool PreparedPack::open(const std::string& file, std::string& error) {
    // The entries view the old mapping, so both go together; a failed open therefore leaves the
    // pack empty, not with its former content.
    entries_.clear();
    mapping_.reset();
    auto mapping = std::make_unique<Mapping>();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open '" + file + "'";
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        mapping->length = static_cast<std::size_t>(st.st_size);
        void* address = mmap(nullptr, mapping->length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (address != MAP_FAILED) mapping->address = address;
    }
    ::close(fd);
    if (!mapping->address) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        mapping->copy = all.str();
    }
    std::string_view bytes = mapping->bytes();
    auto damaged = [&](const std::string& why) {
        error = "'" + file + "' is damaged: " + why;
        entries_.clear();
        return false;
    };
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return damaged("not a prepared pack");
    auto count = get<std::uint32_t>(bytes.data() + 8);
    std::size_t at = kHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never exceeds the size, so the subtraction cannot wrap.
        if (bytes.size() - at < kRecordSize) return damaged("the index ends early");
        const char* r = bytes.data() + at;
        PreparedEntry e;
        auto pathLength = get<std::uint16_t>(r);
        e.kind = static_cast<PreparedKind>(get<std::uint16_t>(r + 2));
        e.formatVersion = get<std::uint32_t>(r + 4);
        e.source.hash = get<std::uint64_t>(r + 8);
        e.source.size = get<std::uint64_t>(r + 16);
        e.source.modified = get<std::int64_t>(r + 24);
        auto offset = get<std::uint64_t>(r + 32);
        auto size = get<std::uint64_t>(r + 40);
        at += kRecordSize;
        if (bytes.size() - at < pathLength) return damaged("the index ends early");
        e.path.assign(bytes.data() + at, pathLength);
        at += pathLength;
        // Two tests instead of offset + size, which could wrap: offset 8 with size 2^64 - 4 would
        // add up to 4 and pass.
        if (offset > bytes.size() || size > bytes.size() - offset) return damaged("entry '" + e.path + "' lies outside the file");
        e.data = bytes.substr(offset, size);
        entries_.push_back(std::move(e));
    }
    std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Only the pointer moves; the Mapping stays where it is, so the views in entries_ stay valid
    // even when they point into copy.
    mapping_ = std::move(mapping);
    return true;
}

const PreparedEntry* PreparedPack::find(std::string_view path) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                               [](const PreparedEntry& e, std::string_view p) { return e.path < p; });
    // lower_bound may stop at the next greater path, so equality is checked as well.
    return it != entries_.end() && it->path == path ? &*it : nullptr;
}

void PreparedPackWriter::add(std::string path, PreparedKind kind, std::uint32_t formatVersion, PreparedSource source,
                             std::string data) {
    Item item;
    item.entry.path = std::move(path);
    item.entry.kind = kind;
    item.entry.formatVersion = formatVersion;
    item.entry.source = source;
    item.data = std::move(data);
    items_.push_back(std::move(item));
}

bool PreparedPackWriter::write(const std::string& file, std::string& error) const {
    std::string index;
    std::size_t indexSize = kHeaderSize;
    for (const Item& item : items_) indexSize += kRecordSize + item.entry.path.size();
    // The index size is summed up first so that data offsets are known while the records are
    // written. It is rounded up to 8: one entry with a 10-byte path takes 16 + 48 + 10 = 74, so
    // data starts at 80.
    std::size_t offset = (indexSize + 7) & ~std::size_t{7};
    index.append(kMagic, sizeof kMagic);
    put<std::uint32_t>(index, static_cast<std::uint32_t>(items_.size()));
    put<std::uint32_t>(index, 0);
    std::string blobs;
    for (const Item& item : items_) {
        if (item.entry.path.size() > 0xFFFF) {
            error = "content path too long: " + item.entry.path;
            return false;
        }
        put<std::uint16_t>(index, static_cast<std::uint16_t>(item.entry.path.size()));
        put<std::uint16_t>(index, static_cast<std::uint16_t>(item.entry.kind));
        put<std::uint32_t>(index, item.entry.formatVersion);
        put<std::uint64_t>(index, item.entry.source.hash);
        put<std::uint64_t>(index, item.entry.source.size);
        put<std::int64_t>(index, item.entry.source.modified);
        // Taken before the blob is appended, so it is where this blob starts; a 13-byte first blob
        // is padded to 16 and puts the second at offset + 16.
        put<std::uint64_t>(index, offset + blobs.size());
        put<std::uint64_t>(index, item.data.size());
        index += item.entry.path;
        blobs += item.data;
        blobs.resize((blobs.size() + 7) & ~std::size_t{7}, '\0');
    }
    index.resize(offset, '\0');
    // The process id keeps two writing processes from sharing a temporary file, and the same
    // folder keeps the rename within one file system.
    std::string temporary = file + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << index << blobs;
        // Closing flushes, so a full disk may show up only now; the state is tested after it.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write '" + temporary + "'";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot replace '" + file + "'";
        return false;
    }
    return true;
}

bool statSource(const std::string& file, PreparedSource& out) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return true;
}

bool describeSource(const std::string& file, PreparedSource& out, std::string* bytes) {
    if (!statSource(file, out)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string all(static_cast<std::size_t>(out.size), '\0');
    in.read(all.data(), static_cast<std::streamsize>(all.size()));
    // A file that shrank since the stat yields fewer bytes and is refused.
    if (static_cast<std::size_t>(in.gcount()) != all.size()) return false;
    out.hash = contentHash(all);
    if (bytes) *bytes = std::move(all);
    return true;
}

}  // namespace engine
