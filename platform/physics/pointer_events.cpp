// The primary pointer on colliders: down on what the main camera's ray hits first, then drag and
// up to those same objects until the pointer is released.
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/world_impl.h"

namespace engine {

using Impl = PhysicsWorld::Impl;

namespace {

enum class PointerEvent { Down, Drag, Up };

void send(GameObject* o, PointerEvent kind) {
    if (!o) return;
    const auto& components = o->components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (o->destroyed() || !o->activeInHierarchy()) return;
        Component* c = components[i].get();
        if (c->destroyed()) continue;
        switch (kind) {
            case PointerEvent::Down: c->onPointerDown(); break;
            case PointerEvent::Drag: c->onPointerDrag(); break;
            case PointerEvent::Up: c->onPointerUp(); break;
        }
    }
}

}  // namespace

void Impl::pointerEvents() {
    const Input* input = engine.service<Input>();
    if (!input) return;
    bool down = input->pointerPressed();
    bool up = input->pointerReleased();
    bool drag = !down && input->pointerHeld() && input->pointerDelta().sqrLength() > 0;
    if (!down && !up && !drag) return;
    if (down) {
        pressed[0] = nullptr;
        pressed[1] = nullptr;
        if (Camera* camera = Camera::main(engine)) {
            sync();  // objects moved since the last step are where the player sees them
            Ray ray = camera->screenPointToRay(input->pointerPosition());
            RaycastHit hit;
            if (raycast(ray.origin, ray.direction, camera->farClipPlane, hit, kDefaultRaycastLayers, true)) {
                pressed[0] = hit.gameObject;
                if (hit.rigidbody && &hit.rigidbody->gameObject() != hit.gameObject) pressed[1] = &hit.rigidbody->gameObject();
            }
        }
        // Each target is read through its handle again: a hook may destroy the other one.
        send(pressed[0].get(), PointerEvent::Down);
        send(pressed[1].get(), PointerEvent::Down);
    }
    if (drag) {
        send(pressed[0].get(), PointerEvent::Drag);
        send(pressed[1].get(), PointerEvent::Drag);
    }
    if (up) {
        Handle<GameObject> first = pressed[0], second = pressed[1];
        pressed[0] = nullptr;
        pressed[1] = nullptr;
        send(first.get(), PointerEvent::Up);
        send(second.get(), PointerEvent::Up);
    }
}

}  // namespace engine
