#pragma once
// GLSL ES 3.00 sources of the programs: lit/unlit/gradient/sky meshes (instanced), ready-made
// vertices (sprites, trails, particles, 2D) and the depth of shadow casters. Nothing beyond
// core ES 3.0 / WebGL 2 (the shadow map is a depth texture read with a comparing sampler).

namespace engine::gl {

// Attribute locations shared by the sources and the vertex array setup.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kModel0 = 3, kColor = 7, kVertexColor = 8 };

// uMode of the mesh program.
enum MeshMode { kStandard = 0, kUnlit = 1, kGradient = 2, kSky = 3 };

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

}  // namespace engine::gl
