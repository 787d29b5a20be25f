#pragma once
// Something to copy: either a template file ("templates/coin.tpl") or an object of the scene
// (@Effects/Coin). Rules that "create a copy of X" keep X as a Prefab, so the scene author can
// choose either.

#include "platform/core/engine.h"

namespace engine {

struct Prefab {
    TemplateRef tpl;
    Handle<GameObject> object;
    explicit operator bool() const { return tpl || object; }
    // The root's name as a copy would be named before "(Clone)" is added.
    std::string name() const;
};

template <>
struct FieldCodec<Prefab> {
    static std::string decode(const Value& v, Prefab& out, FieldLoader& loader);
};
inline void remapValue(Prefab& p, const RefRemap& m) { remapValue(p.object, m); }

// A copy at the prefab's own pose (under `parent` when given). Null with an error line when the
// prefab is empty or its object is gone.
GameObject* instantiate(Engine& engine, const Prefab& prefab, GameObject* parent = nullptr);
GameObject* instantiate(Engine& engine, const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
