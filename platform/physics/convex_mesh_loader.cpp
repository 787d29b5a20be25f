/*
 * Builds the point list of a convex mesh in two stages. The path is first tried as a built-in
 * shape name, whose points are computed from rings and caps; any other name is resolved through
 * the assets and read as a text file. A built-in name therefore wins over a file of the same name.
 * Failure returns null with the reason in `error`, which success leaves untouched.
 */
#include "platform/physics/convex_mesh_loader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/assets.h"

namespace engine {

namespace {

// One ring of `segments` points around the y axis, at height y.
void addRing(std::vector<Vec3>& out, float y, float radius, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
}

// A half sphere of radius r centred at height `centerY`, towards +y (up) or -y.
void addCap(std::vector<Vec3>& out, float centerY, float r, bool up, int bands, int segments) {
    // Leaves out i = 0, the rim, which the caller adds once, and i = bands, where the ring would
    // shrink to the pole. Four bands give rings at 22.5, 45 and 67.5 degrees.
    for (int i = 1; i < bands; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(bands);
        addRing(out, centerY + (up ? 1.0f : -1.0f) * r * std::sin(a), r * std::cos(a), segments);
    }
    out.push_back({0, centerY + (up ? r : -r), 0});
}

constexpr int kSegments = 16;
constexpr int kBands = 4;

}  // namespace

std::vector<Vec3> builtinHullPoints(const std::string& name) {
    std::vector<Vec3> p;
    if (name == "cube") {
        // The bits of i pick the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i) p.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    } else if (name == "sphere") {
        addRing(p, 0, 0.5f, kSegments);
        addCap(p, 0, 0.5f, true, kBands, kSegments);
        addCap(p, 0, 0.5f, false, kBands, kSegments);
    } else if (name == "cylinder") {
        addRing(p, 1, 0.5f, 2 * kSegments);
        addRing(p, -1, 0.5f, 2 * kSegments);
    } else if (name == "capsule") {
        // Cap centres at 0.5 and -0.5 plus the radius put the poles at y = 1 and -1.
        addRing(p, 0.5f, 0.5f, kSegments);
        addRing(p, -0.5f, 0.5f, kSegments);
        addCap(p, 0.5f, 0.5f, true, kBands, kSegments);
        addCap(p, -0.5f, 0.5f, false, kBands, kSegments);
    }
    return p;
}

std::shared_ptr<ConvexMesh> loadConvexMesh(const std::string& path, Assets& assets, std::string& error) {
    auto mesh = std::make_shared<ConvexMesh>();
    mesh->path = path;
    mesh->points = builtinHullPoints(path);
    if (!mesh->points.empty()) return mesh;

    std::ifstream in(assets.resolve(path));
    if (!in) {
        error = "mesh '" + path + "': neither a built-in shape (cube, sphere, cylinder, capsule) nor a readable file";
        return nullptr;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The blank after 'v' keeps out "vn" and "vt" lines.
        if (line.size() < 2 || line[0] != 'v' || (line[1] != ' ' && line[1] != '\t')) continue;
        std::istringstream fields(line.substr(2));
        float x = 0, y = 0, z = 0;
        // Values after the third are ignored; one bad vertex rejects the whole file.
        if (!(fields >> x >> y >> z) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            error = path + ":" + std::to_string(number) + ": a vertex line needs three numbers";
            return nullptr;
        }
        mesh->points.push_back({x, y, z});
    }
    if (mesh->points.empty()) {
        error = "mesh '" + path + "' has no vertices (\"v x y z\" lines)";
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
