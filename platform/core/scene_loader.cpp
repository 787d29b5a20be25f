/*
 * Builds live GameObjects from a parsed SceneDoc and collects the problems found on the way as
 * LoadErrors, so one pass can report several. buildDoc gives each root to a Builder, which creates
 * the object, applies its properties and components, then builds its children. An Instance node
 * first builds its template's tree and then lays its own changes over it. References are queued
 * while the tree grows and bound once it is complete. Only after that are the roots finished, or
 * destroyed if something failed; validateDoc runs the same build without finishing and throws the
 * objects away.
 */
#include "platform/core/scene_loader.h"

#include <memory>

#include "platform/core/engine.h"

namespace engine {

// Leaves out the parts that are unset. With all of them it reads "a.scene:12: object 'Door', field
// 'Lamp.color': message"; with no line, object or field, just "a.scene: message".
std::string LoadError::text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!object.empty()) out += "object '" + object + "'";
    if (!field.empty()) out += std::string(object.empty() ? "" : ", ") + "field '" + field + "'";
    if (!object.empty() || !field.empty()) out += ": ";
    return out + message;
}

namespace {

// Compared with the number of templates open at once: 32 may be nested, and the next one is
// refused.
constexpr int kMaxTemplateDepth = 32;

// The objects of one file (a scene, or one copy of a template): references in that file resolve
// against its top-level objects by the names the file gave them.
struct Scope {
    std::vector<std::pair<std::string, GameObject*>> roots;
};

class Builder final : public FieldLoader {
public:
    explicit Builder(Engine& engine) : engine_(engine) {}

    Assets& assets() override { return engine_.assets(); }

    // The target may be declared further down the file, so the lookup waits for resolveReferences.
    // Scope, object and field are stored now because the builder will have moved on to others by
    // then.
    void deferReference(const Value& ref, std::function<std::string(GameObject*)> apply) override {
        deferred_.push_back({scope_, ref.ref.path, ref.pos, current_, currentField(), std::move(apply)});
    }

    // Returns null only when an instance cannot be built; its siblings are still built, so their
    // errors are reported too. A top-level object is listed in the scope under its declared name,
    // which a "name" property does not change there. Children set scope_ for themselves, so it is
    // put back before they are built.
    GameObject* buildNode(const NodeDecl& node, GameObject* parent, Scope& scope, bool topLevel) {
        if (node.kind == NodeDecl::Kind::Instance) return buildInstance(node, parent, scope, topLevel);
        GameObject* o = engine_.createForBuild(node.name, parent);
        if (topLevel) scope.roots.emplace_back(node.name, o);
        Scope* outer = scope_;
        scope_ = &scope;
        applyProperties(*o, node.properties);
        for (const auto& c : node.components) applyComponent(*o, c, false);
        scope_ = outer;
        for (const auto& child : node.children) buildNode(child, o, scope, false);
        return o;
    }

    // Must run after the whole tree is built and before the errors are taken, since it can add
    // more. apply returns an error text, empty on success.
    void resolveReferences() {
        for (const auto& d : deferred_) {
            GameObject* target = resolvePath(*d.scope, d.path);
            if (!target) {
                errors_.push_back({d.pos.file, d.pos.line, d.object ? d.object->path() : "", d.field,
                                   "reference '@" + d.path + "' names no object of this file"});
                continue;
            }
            std::string err = d.apply(target);
            if (!err.empty()) errors_.push_back({d.pos.file, d.pos.line, d.object ? d.object->path() : "", d.field, err});
        }
        deferred_.clear();
    }

    std::vector<LoadError>& errors() { return errors_; }
    // Each Scope is allocated on its own because queued references keep pointers to it, and those
    // must stay valid while scopes_ grows.
    Scope& newScope() {
        scopes_.push_back(std::make_unique<Scope>());
        return *scopes_.back();
    }

private:
    struct Deferred {
        Scope* scope;
        std::string path;
        SourcePos pos;
        GameObject* object;  // lives until the build is over
        std::string field;
        std::function<std::string(GameObject*)> apply;
    };

    void error(const SourcePos& pos, std::string field, std::string message) {
        errors_.push_back({pos.file, pos.line, currentPath(), std::move(field), std::move(message)});
    }
    // Paths are only spelled out for messages; most objects never need one.
    std::string currentPath() const { return current_ ? current_->path() : std::string(); }
    std::string currentField() const { return fieldClass_ ? *fieldClass_ + "." + *fieldName_ : std::string(); }

    // "Door/Handle" looks for a root named "Door", then for "Handle" below it. If several roots
    // share the name, a longer path tries each until one has the child, while a bare "Door" takes
    // the first.
    static GameObject* resolvePath(const Scope& scope, const std::string& path) {
        std::string_view p = path;
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (const auto& [name, object] : scope.roots) {
            if (name != first) continue;
            if (slash == std::string_view::npos) return object;
            if (GameObject* c = object->findChild(p.substr(slash + 1))) return c;
        }
        return nullptr;
    }

    GameObject* buildInstance(const NodeDecl& node, GameObject* parent, Scope& scope, bool topLevel) {
        // templateStack_ holds the templates being built right now, not every one used, so two
        // instances side by side are no cycle. If A uses B and B uses A, the message shows "A -> B
        // -> A".
        for (const auto& open : templateStack_)
            if (open == node.templatePath) {
                std::string chain;
                for (const auto& t : templateStack_) chain += t + " -> ";
                error(node.pos, "", "template cycle: " + chain + node.templatePath);
                return nullptr;
            }
        if (static_cast<int>(templateStack_.size()) >= kMaxTemplateDepth) {
            error(node.pos, "", "templates nested deeper than " + std::to_string(kMaxTemplateDepth));
            return nullptr;
        }
        std::string loadError;
        TemplateRef tpl = engine_.assets().loadTemplate(node.templatePath, loadError);
        if (!tpl) {
            error(node.pos, "", "template '" + node.templatePath + "': " + loadError);
            return nullptr;
        }
        templateStack_.push_back(node.templatePath);
        // Each copy of a template gets its own scope, so a reference inside it finds the objects
        // of that copy even when the scene holds several.
        Scope& inner = newScope();
        GameObject* root = buildNode(tpl->doc->roots.front(), parent, inner, true);
        templateStack_.pop_back();
        if (!root) return nullptr;

        // The root was listed in the inner scope under the template's name for it. The surrounding
        // file knows it by the instance's name, or by the template's if the instance gives none.
        std::string name = node.name.empty() ? root->name() : node.name;
        root->setName(name);
        if (topLevel) scope.roots.emplace_back(name, root);

        Scope* outer = scope_;
        // What follows was written in the file that holds the instance, so its references resolve
        // in that file's scope and not in the template's.
        scope_ = &scope;
        GameObject* outerCurrent = current_;
        current_ = root;
        applyProperties(*root, node.properties);
        for (const auto& c : node.components) applyComponent(*root, c, true);
        for (const auto& ov : node.overrides) {
            // An empty path or "." means the instance root. Overrides run in file order, before
            // the instance's own extra children exist.
            GameObject* target = (ov.path.empty() || ov.path == ".") ? root : root->findChild(ov.path);
            if (!target) {
                error(ov.pos, "", "override '" + ov.path + "': the template '" + node.templatePath + "' has no such object");
                continue;
            }
            current_ = target;
            applyProperties(*target, ov.properties);
            for (const auto& c : ov.components) applyComponent(*target, c, true);
            for (const auto& child : ov.children) buildNode(child, target, scope, false);
        }
        current_ = outerCurrent;
        scope_ = outer;
        for (const auto& child : node.children) buildNode(child, root, scope, false);
        return root;
    }

    // A value that fails to decode is reported and leaves the object as it was; the remaining
    // properties are still applied.
    void applyProperties(GameObject& o, const std::vector<FieldAssign>& props) {
        current_ = &o;
        for (const auto& p : props) {
            std::string err;
            if (p.name == "name") {
                std::string v;
                err = FieldCodec<std::string>::decode(p.value, v, *this);
                if (err.empty()) o.setName(v);
            } else if (p.name == "tag") {
                std::string v;
                err = FieldCodec<std::string>::decode(p.value, v, *this);
                if (err.empty()) o.setTag(v);
            } else if (p.name == "layer") {
                int v = 0;
                err = FieldCodec<int>::decode(p.value, v, *this);
                if (err.empty() && (v < 0 || v > 31)) err = "a layer is from 0 to 31";
                if (err.empty()) o.setLayer(v);
            } else if (p.name == "active") {
                bool v = true;
                err = FieldCodec<bool>::decode(p.value, v, *this);
                if (err.empty()) o.setActive(v);
            } else if (p.name == "position") {
                Vec3 v;
                err = FieldCodec<Vec3>::decode(p.value, v, *this);
                if (err.empty()) o.transform().setLocalPosition(v);
            } else if (p.name == "rotation") {
                Quat v;
                err = FieldCodec<Quat>::decode(p.value, v, *this);
                if (err.empty()) o.transform().setLocalRotation(v);
            } else if (p.name == "scale") {
                Vec3 v;
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (p.value.kind == Value::Kind::Number) {
                    float s = static_cast<float>(p.value.number);
                    v = {s, s, s};
                } else {
                    err = FieldCodec<Vec3>::decode(p.value, v, *this);
                }
                if (err.empty()) o.transform().setLocalScale(v);
            } else {
                err = "unknown object property";
            }
            if (!err.empty()) error(p.pos, p.name, err);
        }
    }

    // With merge, the fields go into the first component of exactly this class, and one is added
    // only if there is none. Without merge a new component is added each time, so an object may
    // declare the same class twice.
    void applyComponent(GameObject& o, const ComponentDecl& decl, bool merge) {
        current_ = &o;
        const ClassInfo* info = ClassRegistry::global().find(decl.className);
        if (!info) {
            error(decl.pos, "", "unknown component class '" + decl.className + "'");
            return;
        }
        Component* c = nullptr;
        if (merge)
            for (const auto& existing : o.components())
                if (&existing->classInfo() == info) {
                    c = existing.get();
                    break;
                }
        if (!c) c = o.addComponent(*info);
        for (const auto& f : decl.fields) {
            // These point into decl and feed currentField, also for references queued by load.
            // They are cleared after the loop so that later messages do not name a stale field.
            fieldClass_ = &decl.className;
            fieldName_ = &f.name;
            if (f.name == "enabled") {
                bool v = true;
                std::string err = FieldCodec<bool>::decode(f.value, v, *this);
                if (err.empty()) c->setEnabled(v);
                else error(f.pos, currentField(), err);
                continue;
            }
            const FieldInfo* field = info->field(f.name);
            if (!field) {
                error(f.pos, currentField(), decl.className + " has no field '" + f.name + "'");
                continue;
            }
            std::string err = field->load(*c, f.value, *this);
            if (!err.empty()) error(f.pos, currentField(), err);
        }
        fieldClass_ = fieldName_ = nullptr;
    }

    Engine& engine_;
    std::vector<LoadError> errors_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Deferred> deferred_;
    std::vector<std::string> templateStack_;
    Scope* scope_ = nullptr;
    GameObject* current_ = nullptr;            // the object being filled in, for messages
    const std::string* fieldClass_ = nullptr;  // the field being read, for messages
    const std::string* fieldName_ = nullptr;
};

}  // namespace

BuildResult buildDoc(Engine& engine, const SceneDoc& doc, GameObject* parent, bool finish) {
    BuildResult result;
    Builder builder(engine);
    Scope& top = builder.newScope();
    for (const auto& node : doc.roots)
        if (GameObject* o = builder.buildNode(node, parent, top, true)) result.roots.push_back(o);
    builder.resolveReferences();
    result.errors = std::move(builder.errors());
    if (!result.ok()) {
        // Error texts already hold their object paths as strings, so destroying the roots does not
        // affect them. Without finish the partly built roots stay in the result, and the caller
        // has to destroy them.
        if (finish) {
            for (GameObject* r : result.roots) engine.destroyNow(*r);
            result.roots.clear();
        }
        return result;
    }
    if (finish)
        for (GameObject* r : result.roots) engine.finishBuild(*r);
    return result;
}

// Builds into scratch because only real objects and components can show whether each field loads.
// The roots are destroyed whether or not there were errors.
std::vector<LoadError> validateDoc(Engine& scratch, const SceneDoc& doc) {
    BuildResult result = buildDoc(scratch, doc, nullptr, false);
    for (GameObject* r : result.roots) scratch.destroyNow(*r);
    return result.errors;
}

}  // namespace engine
