#pragma once
// Loads ConvexMesh assets: a built-in name ("cube", "sphere", "cylinder", "capsule") or the
// content path of a Wavefront .obj file, of which only the "v x y z" lines are read.

#include <memory>
#include <string>

#include "platform/physics/collider.h"

namespace engine {

class Assets;

std::shared_ptr<ConvexMesh> loadConvexMesh(const std::string& path, Assets& assets, std::string& error);

// Points of a built-in shape, or an empty list for any other name.
std::vector<Vec3> builtinHullPoints(const std::string& name);

}  // namespace engine
