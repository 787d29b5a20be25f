/*
 * Reads a prefab value and makes copies from it. Decoding hands the value to the decoder for its
 * kind; naming and both instantiate calls then try the live object first and fall back to the
 * template.
 */
#include "platform/core/prefab.h"

#include "platform/core/log.h"

namespace engine {

std::string Prefab::name() const {
    if (GameObject* o = object.get()) return o->name();
    if (tpl && tpl->doc && !tpl->doc->roots.empty()) return tpl->doc->roots.front().name;
    return "";
}

std::string FieldCodec<Prefab>::decode(const Value& v, Prefab& out, FieldLoader& loader) {
    // Clearing first makes a None value mean an empty prefab, and keeps a reused one from holding
    // on to its former object or template.
    out = {};
    if (v.kind == Value::Kind::None) return "";
    if (v.kind == Value::Kind::String) return decodeTemplate(v, out.tpl, loader);
    if (v.kind == Value::Kind::Ref) return FieldCodec<Handle<GameObject>>::decode(v, out.object, loader);
    return expectError("a template path or an object reference", v);
}

GameObject* instantiate(Engine& engine, const Prefab& prefab, GameObject* parent) {
    if (GameObject* o = prefab.object.get()) return engine.instantiate(*o, parent);
    if (prefab.tpl) return engine.instantiate(prefab.tpl, parent);
    logError("instantiate: the prefab is empty or its object is gone");
    return nullptr;
}

GameObject* instantiate(Engine& engine, const Prefab& prefab, const Vec3& position, const Quat& rotation, GameObject* parent) {
    if (GameObject* o = prefab.object.get()) return engine.instantiate(*o, position, rotation, parent);
    if (prefab.tpl) return engine.instantiate(prefab.tpl, position, rotation, parent);
    logError("instantiate: the prefab is empty or its object is gone");
    return nullptr;
}

}  // namespace engine
