#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/camera.h"
#include "platform/render/draw2d_batch.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace engine {

namespace {

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct PairHash {
    size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& p) const {
        return std::hash<std::uint64_t>{}(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
};

struct OpaqueGroup {
    const Mesh* mesh;
    const Material* material;
    std::vector<MeshInstance> instances;
};

void addQuadIndices(std::vector<std::uint32_t>& idx, std::uint32_t a) {
    idx.insert(idx.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

}  // namespace

struct SceneRenderer::Blended {
    int order;
    float depth;
    int seq;
    Renderer* renderer;
    const Mesh* mesh;          // meshes only
    const Material* material;
    std::uint64_t key;         // what must match to share a call
    const Texture* texture;    // dynamic items only
};

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

const RenderStats& SceneRenderer::drawFrame() {
    stats_ = {};
    if (!backend_) return stats_;
    const int width = std::max(1, engine_.screen().width), height = std::max(1, engine_.screen().height);
    backend_->beginFrame(width, height);
    CountingSink sink{*backend_, stats_};
    RenderWorld* world = engine_.service<RenderWorld>();
    const SceneLighting noLighting;
    const SceneLighting& lighting = world ? world->lighting : noLighting;

    std::vector<Camera*> cameras = engine_.findObjectsOfType<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        ViewSetup v;
        v.width = width;
        v.height = height;
        backend_->beginView(v, lighting);
        backend_->clear(true, Color::black(), true);
    }
    bool first = true;
    for (Camera* c : cameras) {
        drawCamera(*c, first, sink);
        first = false;
        ++stats_.cameras;
    }

    if (auto* overlay = engine_.service<Overlay2D>()) {
        ViewSetup v;
        v.projection = pixelProjection(static_cast<float>(width), static_cast<float>(height));
        v.width = width;
        v.height = height;
        backend_->beginView(v, lighting);
        BatchedDraw2D draw(sink, overlay->fonts(), {static_cast<float>(width), static_cast<float>(height)});
        overlay->run(draw);
        draw.flush();
    }
    backend_->endFrame();
    return stats_;
}

void SceneRenderer::drawCamera(const Camera& camera, bool first, CountingSink& sink) {
    RenderWorld* world = engine_.service<RenderWorld>();
    const SceneLighting noLighting;
    const SceneLighting& lighting = world ? world->lighting : noLighting;
    const Screen& screen = engine_.screen();

    ViewSetup view;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = camera.transform().position();
    const Vec4& r = camera.viewportRect;
    view.x = static_cast<int>(r.x * static_cast<float>(screen.width));
    view.y = static_cast<int>(r.y * static_cast<float>(screen.height));
    view.width = std::max(1, camera.pixelWidth());
    view.height = std::max(1, camera.pixelHeight());
    const bool fullScreen = r.x <= 0 && r.y <= 0 && r.z >= 1 && r.w >= 1;

    // The sky: a gradient over the whole viewport, behind everything.
    if (first && lighting.sky) {
        ViewSetup flat = view;
        flat.view = Mat4::identity();
        flat.projection = pixelProjection(static_cast<float>(view.width), static_cast<float>(view.height));
        backend_->beginView(flat, lighting);
        backend_->clear(true, camera.backgroundColor, true);
        const Color bottom = lighting.sky->getColor("_Color1"), top = lighting.sky->getColor("_Color2");
        const auto w = static_cast<float>(view.width), h = static_cast<float>(view.height);
        const DynamicVertex quad[4] = {{{0, 0, 0}, {0, 0}, bottom}, {{w, 0, 0}, {1, 0}, bottom}, {{w, h, 0}, {1, 1}, top}, {{0, h, 0}, {0, 1}, top}};
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        sink.triangles(quad, 4, idx, 6, lighting.sky->mainTexture().get(), false);
        backend_->beginView(view, lighting);
    } else {
        backend_->beginView(view, lighting);
        backend_->clear(first || !fullScreen, camera.backgroundColor, true);
    }
    if (!world) return;

    const Quat camRot = camera.transform().rotation();
    const Vec3 camForward = camRot * Vec3::forward();
    const Vec3 camRight = camRot * Vec3::right(), camUp = camRot * Vec3::up();
    auto depthOf = [&](const Vec3& p) { return dot(p - view.cameraPosition, camForward); };

    std::vector<OpaqueGroup> groups;
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, size_t, PairHash> groupIndex;
    std::vector<Blended> blended;
    int seq = 0;

    for (Renderer* rr : world->renderers()) {
        const Material& mat = rr->drawMaterial();
        switch (rr->kind()) {
            case RendererKind::Mesh:
            case RendererKind::SkinnedMesh: {
                const Mesh* mesh = rr->kind() == RendererKind::Mesh ? static_cast<MeshRenderer*>(rr)->mesh.get()
                                                                    : static_cast<SkinnedMeshRenderer*>(rr)->deformedMesh();
                if (!mesh || mesh->indices.empty()) break;
                if (!mat.transparent()) {
                    auto key = std::make_pair(mesh->id(), mat.batchKey());
                    auto [it, fresh] = groupIndex.emplace(key, groups.size());
                    if (fresh) groups.push_back({mesh, &mat, {}});
                    groups[it->second].instances.push_back({rr->worldMatrix(), mat.color()});
                } else {
                    blended.push_back({rr->sortingOrder, depthOf(rr->transform().position()), seq++, rr, mesh, &mat,
                                       mesh->id() * 31 + mat.batchKey(), nullptr});
                }
                break;
            }
            case RendererKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(rr);
                if (!s->sprite) break;
                const Texture* tex = s->sprite->texture.get();
                blended.push_back({rr->sortingOrder, depthOf(rr->transform().position()), seq++, rr, nullptr, &mat,
                                   tex ? tex->id() : 0, tex});
                break;
            }
            case RendererKind::Trail: {
                auto* t = static_cast<TrailRenderer*>(rr);
                if (t->points().empty()) break;
                const Texture* tex = mat.mainTexture().get();
                blended.push_back({rr->sortingOrder, depthOf(rr->transform().position()), seq++, rr, nullptr, &mat,
                                   tex ? tex->id() : 0, tex});
                break;
            }
            case RendererKind::Particles: {
                auto* p = static_cast<ParticleSystem*>(rr);
                if (p->particleCount() == 0) break;
                const Texture* tex = mat.mainTexture().get();
                blended.push_back({rr->sortingOrder, depthOf(rr->transform().position()), seq++, rr, nullptr, &mat,
                                   tex ? tex->id() : 0, tex});
                break;
            }
        }
    }

    for (const OpaqueGroup& g : groups) {
        for (size_t at = 0; at < g.instances.size(); at += kMaxInstances) {
            int n = static_cast<int>(std::min<size_t>(kMaxInstances, g.instances.size() - at));
            sink.meshes(*g.mesh, *g.material, g.instances.data() + at, n);
        }
        stats_.objects += static_cast<int>(g.instances.size());
    }

    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });

    const double now = engine_.time().time;
    const Texture* batchTexture = nullptr;
    auto flushDynamic = [&]() {
        if (!indices_.empty())
            sink.triangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()),
                           batchTexture, true);
        vertices_.clear();
        indices_.clear();
    };

    for (size_t i = 0; i < blended.size();) {
        const Blended& b = blended[i];
        if (b.mesh) {
            flushDynamic();
            instances_.clear();
            size_t j = i;
            while (j < blended.size() && blended[j].mesh && blended[j].key == b.key &&
                   static_cast<int>(instances_.size()) < kMaxInstances) {
                instances_.push_back({blended[j].renderer->worldMatrix(), blended[j].material->color()});
                ++j;
            }
            sink.meshes(*b.mesh, *b.material, instances_.data(), static_cast<int>(instances_.size()));
            stats_.objects += static_cast<int>(j - i);
            i = j;
            continue;
        }
        if (b.texture != batchTexture || vertices_.size() > 60000) {
            flushDynamic();
            batchTexture = b.texture;
        }
        const Color tint = b.material->color();
        switch (b.renderer->kind()) {
            case RendererKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(b.renderer);
                Vec3 corners[4];
                Vec2 uv[4];
                if (!s->corners(corners, uv)) break;
                auto base = static_cast<std::uint32_t>(vertices_.size());
                Color c = mul(s->color, tint);
                for (int k = 0; k < 4; ++k) vertices_.push_back({corners[k], uv[k], c});
                addQuadIndices(indices_, base);
                break;
            }
            case RendererKind::Trail: {
                auto* t = static_cast<TrailRenderer*>(b.renderer);
                struct P {
                    Vec3 pos;
                    float age;
                };
                std::vector<P> pts;
                for (const auto& p : t->points()) pts.push_back({p.position, static_cast<float>(now - p.time)});
                Vec3 head = t->transform().position();
                if (t->emitting && distance(pts.back().pos, head) > 1e-4f) pts.push_back({head, 0});
                if (pts.size() < 2) break;
                auto base = static_cast<std::uint32_t>(vertices_.size());
                const size_t n = pts.size();
                for (size_t k = 0; k < n; ++k) {
                    Vec3 tangent = pts[std::min(k + 1, n - 1)].pos - pts[k == 0 ? 0 : k - 1].pos;
                    Vec3 toCamera = camera.orthographic ? -camForward : view.cameraPosition - pts[k].pos;
                    Vec3 side = cross(tangent, toCamera).normalized();
                    if (side.sqrLength() < 0.5f) side = camRight;
                    float half = t->widthAt(pts[k].age) * 0.5f;
                    Color c = mul(t->colorAt(pts[k].age), tint);
                    float u = static_cast<float>(k) / static_cast<float>(n - 1);
                    vertices_.push_back({pts[k].pos + side * half, {u, 1}, c});
                    vertices_.push_back({pts[k].pos - side * half, {u, 0}, c});
                }
                for (std::uint32_t k = 0; k + 1 < n; ++k) {
                    std::uint32_t a = base + 2 * k;
                    indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
                }
                break;
            }
            case RendererKind::Particles: {
                auto* ps = static_cast<ParticleSystem*>(b.renderer);
                for (const auto& p : ps->particles()) {
                    auto base = static_cast<std::uint32_t>(vertices_.size());
                    Vec3 rx = camRight * (p.size * 0.5f), uy = camUp * (p.size * 0.5f);
                    Color c = mul(p.color, tint);
                    vertices_.push_back({p.position - rx - uy, {0, 0}, c});
                    vertices_.push_back({p.position + rx - uy, {1, 0}, c});
                    vertices_.push_back({p.position + rx + uy, {1, 1}, c});
                    vertices_.push_back({p.position - rx + uy, {0, 1}, c});
                    addQuadIndices(indices_, base);
                }
                break;
            }
            default: break;
        }
        ++stats_.objects;
        ++i;
    }
    flushDynamic();
}

}  // namespace engine
