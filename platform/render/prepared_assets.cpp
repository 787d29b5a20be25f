/*
 * Converts source meshes and pictures into a binary form that loads without parsing, and checks
 * that the stored result still matches its sources. prepareContent walks the content directory,
 * decodes each source, encodes it and writes one pack, storing a description of the source with
 * each entry. checkPreparedContent compares those descriptions with the files as they are now. The
 * decode functions read the entries back, so every encoder and its decoder must agree on field
 * order, and a change of layout needs a new format number.
 */
#include "platform/render/prepared_assets.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/lz_block.h"
#include "platform/core/prepared_pack.h"
#include "platform/render/obj_mesh.h"
#include "platform/services/picture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bits that are combined in one flags word. The normals bit is also used in the flags of each
// blend shape.
constexpr std::uint32_t kHasNormals = 1;
constexpr std::uint32_t kHasUvs = 2;
constexpr std::uint32_t kHasColors = 4;
// A value of the picture header's encoding field, not one of the mesh flags above.
constexpr std::uint32_t kPixelsCompressed = 1;

// Written in the byte order of the machine, and Reader copies it back the same way.
void putU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// Stores the elements as they lie in memory without a count, so T must be plain data and its
// layout is part of the format. The reader has to know the count from elsewhere.
template <class T>
void putArray(std::string& out, const std::vector<T>& items) {
    out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
}

// Reads the prepared bytes front to back; any read past the end marks the reader failed.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == data_.size(); }
    // Gives 0 once the reader has failed, so a caller can read several fields in a row and test
    // ok() once.
    std::uint32_t u32() {
        std::uint32_t v = 0;
        if (take(4)) std::memcpy(&v, data_.data() + at_ - 4, 4);
        return v;
    }
    template <class T>
    void array(std::vector<T>& out, std::size_t count) {
        // Dividing the remaining size avoids an overflow in count * sizeof(T). The test comes
        // before resize, so a damaged count cannot ask for a huge allocation.
        if (count > (data_.size() - at_) / sizeof(T) || !take(count * sizeof(T))) {
            ok_ = false;
            return;
        }
        out.resize(count);
        // take has already moved at_ past the block, so the copy starts that many bytes back.
        std::memcpy(out.data(), data_.data() + at_ - count * sizeof(T), count * sizeof(T));
    }
    std::string_view bytes(std::size_t count) {
        if (!take(count)) return {};
        return data_.substr(at_ - count, count);
    }
    std::string_view rest() { return bytes(data_.size() - at_); }

private:
    bool take(std::size_t n) {
        // Compares with what is left instead of adding n to at_, which could wrap around. After
        // one failure every later read fails too.
        if (!ok_ || n > data_.size() - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    std::string_view data_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Case matters: "a.PNG" does not end with ".png" and so is not picked up as a source.
bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isMeshSource(const std::string& path) { return endsWith(path, ".obj"); }
bool isPictureSource(const std::string& path) {
    return endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg");
}

}  // namespace

// Layout: four 32-bit words (vertex count, index count, flags, shape count), then the arrays that
// exist, then the shapes. A built-in cube writes 24, 36, 3 and 1.
std::string encodePreparedMesh(const Mesh& mesh) {
    std::string out;
    const auto n = static_cast<std::uint32_t>(mesh.positions.size());
    putU32(out, n);
    putU32(out, static_cast<std::uint32_t>(mesh.indices.size()));
    putU32(out,
           (mesh.normals.empty() ? 0 : kHasNormals) | (mesh.uvs.empty() ? 0 : kHasUvs) | (mesh.colors.empty() ? 0 : kHasColors));
    putU32(out, static_cast<std::uint32_t>(mesh.blendShapes.size()));
    putArray(out, mesh.positions);
    putArray(out, mesh.normals);
    putArray(out, mesh.uvs);
    putArray(out, mesh.colors);
    putArray(out, mesh.indices);
    for (const BlendShape& s : mesh.blendShapes) {
        // The name's length precedes the name because the bytes carry no terminator. The offsets
        // need no count; there is one per vertex.
        putU32(out, static_cast<std::uint32_t>(s.name.size()));
        putU32(out, s.deltaNormals.empty() ? 0 : kHasNormals);
        out += s.name;
        putArray(out, s.deltaPositions);
        putArray(out, s.deltaNormals);
    }
    return out;
}

// Reads the fields in the order encodePreparedMesh writes them. Returns null with `error` set when
// the data is damaged.
std::shared_ptr<Mesh> decodePreparedMesh(std::string_view data, const std::string& name, std::string& error) {
    Reader in(data);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    const std::uint32_t n = in.u32(), indexCount = in.u32(), flags = in.u32(), shapes = in.u32();
    // A failed read leaves its array empty and makes the following reads fail, so one check after
    // the loop covers them all.
    in.array(mesh->positions, n);
    if (flags & kHasNormals) in.array(mesh->normals, n);
    if (flags & kHasUvs) in.array(mesh->uvs, n);
    if (flags & kHasColors) in.array(mesh->colors, n);
    in.array(mesh->indices, indexCount);
    // Testing ok() here ends the loop early when a damaged shape count is far larger than the
    // data.
    for (std::uint32_t i = 0; i < shapes && in.ok(); ++i) {
        BlendShape s;
        const std::uint32_t nameLength = in.u32(), shapeFlags = in.u32();
        s.name = std::string(in.bytes(nameLength));
        in.array(s.deltaPositions, n);
        if (shapeFlags & kHasNormals) in.array(s.deltaNormals, n);
        mesh->blendShapes.push_back(std::move(s));
    }
    // The data must be used up exactly; leftover bytes mean that writer and reader disagree. Only
    // a complete mesh is validated, and an empty text means no problem.
    std::string wrong = in.ok() && in.atEnd() ? mesh->validate() : "the data ends early or runs on";
    if (!wrong.empty()) {
        error = "prepared mesh '" + name + "': " + wrong;
        return nullptr;
    }
    return mesh;
}

std::string encodePreparedPicture(const Texture& texture) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(texture.width()));
    putU32(out, static_cast<std::uint32_t>(texture.height()));
    putU32(out, kPixelsCompressed);
    // A fourth word makes the header 16 bytes long, like the mesh's. The decoder reads it and
    // ignores its value.
    putU32(out, 0);
    const auto& px = texture.pixels();
    out += lzCompress(std::string_view(reinterpret_cast<const char*>(px.data()), px.size()));
    return out;
}

// Checks only the header. The texture keeps its own copy of the packed bytes, since `data` is just
// a view, and damaged pixel data is not reported through `error` but shows when the rows are
// unpacked.
std::shared_ptr<Texture> decodePreparedPicture(std::string_view data, const std::string& name, std::string& error) {
    Reader in(data);
    const std::uint32_t width = in.u32(), height = in.u32(), encoding = in.u32();
    in.u32();
    auto fail = [&](const std::string& why) {
        error = "prepared picture '" + name + "': " + why;
        return std::shared_ptr<Texture>();
    };
    // One test covers all four header words. The limit equals the one prepareContent passes to
    // decodePicture, and it keeps both sides within the range of int.
    if (!in.ok() || width > 8192 || height > 8192) return fail("bad header");
    if (encoding != kPixelsCompressed) return fail("unknown pixel encoding " + std::to_string(encoding));
    // The rows are unpacked when something first reads them (a headless run never does).
    auto texture = std::make_shared<Texture>(
        static_cast<int>(width), static_cast<int>(height),
        [packed = std::string(in.rest())](std::uint8_t* out, std::size_t size) { return lzDecompress(packed, out, size); });
    texture->name = name;
    return texture;
}

// Lists paths relative to contentDir. A directory that cannot be opened gives an empty list, not
// an exception.
std::vector<std::string> preparableSources(const std::string& contentDir) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Forward slashes on every platform: these paths are the keys in the pack.
        std::string path = fs::relative(it->path(), contentDir).generic_string();
        if (isMeshSource(path) || isPictureSource(path)) paths.push_back(path);
    }
    // Directory order is unspecified. Sorting makes the pack's order repeatable, and the binary
    // search in checkPreparedContent depends on it.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A source that cannot be read or decoded is added to the errors and skipped; the pack is still
// written with the others.
PrepareReport prepareContent(const std::string& contentDir) {
    PrepareReport report;
    PreparedPackWriter pack;
    for (const std::string& path : preparableSources(contentDir)) {
        const std::string file = (fs::path(contentDir) / path).string();
        PreparedSource source;
        std::string bytes, error;
        // One call yields both the description stored with the entry and the bytes to decode.
        if (!describeSource(file, source, &bytes)) {
            report.errors.push_back("cannot read '" + path + "'");
            continue;
        }
        report.sourceBytes += bytes.size();
        if (isMeshSource(path)) {
            auto mesh = parseObj(bytes, path, error);
            if (!mesh) {
                // parseObj already puts the file and line into its message, so no prefix is added
                // as it is for pictures.
                report.errors.push_back(error);
                continue;
            }
            std::string data = encodePreparedMesh(*mesh);
            report.meshBytes += data.size();
            ++report.meshes;
            pack.add(path, PreparedKind::Mesh, kPreparedMeshFormat, source, std::move(data));
        } else {
            Image image;
            if (!decodePicture(bytes, image, error, 8192)) {
                report.errors.push_back("texture '" + path + "': " + error);
                continue;
            }
            std::string data = encodePreparedPicture(*Texture::fromImage(image));
            report.pictureBytes += data.size();
            ++report.pictures;
            pack.add(path, PreparedKind::Picture, kPreparedPictureFormat, source, std::move(data));
        }
    }
    std::string error;
    if (!pack.write((fs::path(contentDir) / PreparedPack::kFileName).string(), error)) report.errors.push_back(error);
    return report;
}

// Returns one message per problem; an empty list means the pack matches its sources.
std::vector<std::string> checkPreparedContent(const std::string& contentDir) {
    std::vector<std::string> problems;
    const std::string packName = PreparedPack::kFileName;
    const std::vector<std::string> sources = preparableSources(contentDir);
    const std::string packFile = (fs::path(contentDir) / packName).string();
    std::error_code ec;
    // Content without sources needs no pack. If a pack exists anyway, the check goes on so that
    // its leftover entries are reported.
    if (sources.empty() && !fs::exists(packFile, ec)) return problems;
    PreparedPack pack;
    std::string error;
    if (!pack.open(packFile, error)) {
        problems.push_back(error + " (a build writes it: bash scripts/build.sh)");
        return problems;
    }
    for (const std::string& path : sources) {
        const PreparedEntry* entry = pack.find(path);
        const PreparedKind kind = isMeshSource(path) ? PreparedKind::Mesh : PreparedKind::Picture;
        const std::uint32_t format = kind == PreparedKind::Mesh ? kPreparedMeshFormat : kPreparedPictureFormat;
        PreparedSource now;
        // Cheap tests first: the source is read only if the entry exists and has the expected kind
        // and format. Each source gets at most one message.
        if (!entry) {
            problems.push_back(packName + ": no prepared entry for '" + path + "'");
        } else if (entry->kind != kind || entry->formatVersion != format) {
            problems.push_back(packName + ": the entry for '" + path + "' is of an older format");
        } else if (!describeSource((fs::path(contentDir) / path).string(), now) || now.hash != entry->source.hash ||
                   now.size != entry->source.size) {
            // A source that can no longer be read also ends up here, since describeSource fails
            // before the comparison.
            problems.push_back(packName + ": the entry for '" + path + "' is stale (the source changed after it was prepared)");
        }
    }
    // The opposite direction: entries whose source was deleted or renamed since the pack was
    // written.
    for (const PreparedEntry& entry : pack.entries())
        if (!std::binary_search(sources.begin(), sources.end(), entry.path))
            problems.push_back(packName + ": entry '" + entry.path + "' has no source file");
    return problems;
}

}  // namespace engine
