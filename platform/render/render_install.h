#pragma once
// Puts the render layer into an engine.
//
// registerRenderComponents(): "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
// "TrailRenderer", "ParticleSystem".
// installRender(): asset loaders for Material (.mat JSON), Texture (.png/.jpg), Mesh (built-in
// names, .obj) and Sprite (pictures, .sprite JSON); the RenderWorld subsystem (particles,
// trails, scene lighting); the Overlay2D service; and the SceneRenderer service, which starts
// with the null backend when `headless` and with none otherwise (the desktop player gives it
// the GL backend once its window is open); and the BackButton service (what Escape does).

#include "platform/core/engine.h"

namespace engine {

void registerRenderComponents();
void installRender(Engine& engine, bool headless);

}  // namespace engine
