#pragma once
// The prepared form of meshes and pictures (see platform/core/prepared_pack.h): what the build
// step makes from each text source, how the loaders read it back, and the check that the
// content folder's pack is current.
//
// A mesh (.obj) is stored as the arrays the parser builds (positions, normals, texture
// coordinates, indices, blend shapes), read back with one copy per array. A picture (.png,
// .jpg) is stored as its RGBA rows, bottom row first as textures hold them, compressed with
// lz_block (generated pictures shrink to a few percent, and it decodes at memory speed).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {

constexpr std::uint32_t kPreparedMeshFormat = 2;  // 2: vertex colours
constexpr std::uint32_t kPreparedPictureFormat = 1;

std::string encodePreparedMesh(const Mesh& mesh);
// Null with `error` when the bytes are damaged.
std::shared_ptr<Mesh> decodePreparedMesh(std::string_view data, const std::string& name, std::string& error);
std::string encodePreparedPicture(const Texture& texture);
// Null with `error` when the header is damaged; the rows stay packed in the texture until they
// are first read (damaged rows then leave it clear, with an error logged).
std::shared_ptr<Texture> decodePreparedPicture(std::string_view data, const std::string& name, std::string& error);

// Content paths of every source file the pack covers, sorted.
std::vector<std::string> preparableSources(const std::string& contentDir);

struct PrepareReport {
    int meshes = 0;
    int pictures = 0;
    std::uint64_t sourceBytes = 0;
    std::uint64_t meshBytes = 0;      // prepared
    std::uint64_t pictureBytes = 0;   // prepared
    std::vector<std::string> errors;  // sources that do not load, or the pack cannot be written
};

// Prepares every source of the content folder into its pack file.
PrepareReport prepareContent(const std::string& contentDir);
// One line per source whose prepared entry is missing or stale, per entry whose source is
// gone, and for a pack that cannot be read. Empty when the pack is current (or the folder has
// no sources to prepare and no pack).
std::vector<std::string> checkPreparedContent(const std::string& contentDir);

}  // namespace engine
