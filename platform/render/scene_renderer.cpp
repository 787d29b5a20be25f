/*
 * Draws a frame: each active camera in rising depth, then the 2D overlays on top. For each camera
 * the renderers are sorted into opaque groups, drawn with instancing, and a blended list, drawn
 * strictly in order. The shadow pass comes between that sorting and the camera's view, because it
 * needs the casters and the view needs its matrix. The groups, blended list, caster box and batch
 * are members refilled for each camera, so a later step works on what collect last left there.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>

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

const SceneLighting& lightingOf(const RenderWorld* world) {
    // Default lighting for an engine without a RenderWorld, so the backend still gets a valid
    // reference.
    static const SceneLighting none;
    return world ? world->lighting : none;
}

// Lit opaque surfaces cast shadows unless their material says "_CastShadows": 0.
bool castsShadows(const Material& m) {
    if (m.shader() != "standard" && m.shader() != "gradient") return false;
    // A material that does not mention the property casts; only an explicit 0 turns it off.
    return !m.hasProperty("_CastShadows") || m.getFloat("_CastShadows") != 0;
}

}  // namespace

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

const RenderStats& SceneRenderer::drawFrame() {
    // Cleared before the backend check, so a frame without a backend reports zeros and not the
    // counts of the last one.
    stats_ = {};
    if (!backend_) return stats_;
    const int width = std::max(1, engine_.screen().width), height = std::max(1, engine_.screen().height);
    backend_->beginFrame(width, height);
    CountingSink sink{*backend_, stats_};
    const SceneLighting& lighting = lightingOf(engine_.service<RenderWorld>());

    std::vector<Camera*> cameras = engine_.findObjectsOfType<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    // Stable, so cameras of equal depth keep the order in which they were found. The lowest depth
    // draws first and later cameras draw over it.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // With no camera the window is still cleared to black, and the overlays below are drawn as
    // usual.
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
    drawOverlays(width, height, lighting, sink);
    backend_->endFrame();
    return stats_;
}

void SceneRenderer::drawCamera(const Camera& camera, bool first, CountingSink& sink) {
    RenderWorld* world = engine_.service<RenderWorld>();
    const SceneLighting& lighting = lightingOf(world);
    CameraView cv = viewOf(camera);
    if (world) {
        // The order matters: collect fills the groups and the caster box that drawShadows reads,
        // and drawShadows fills the flag and matrix that clearView hands to beginView.
        collect(*world, cv, lighting);
        if (lighting.shadows) cv.view.shadows = drawShadows(camera, lighting, sink, cv.view.lightViewProjection);
    }
    clearView(camera, cv, first, lighting, sink);
    if (!world) return;
    drawOpaque(sink);
    drawBlended(cv, sink);
}

SceneRenderer::CameraView SceneRenderer::viewOf(const Camera& camera) const {
    const Screen& screen = engine_.screen();
    CameraView cv;
    ViewSetup& view = cv.view;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = camera.transform().position();
    const Vec4& r = camera.viewportRect;
    // The rectangle is in fractions of the screen: on an 800 by 600 screen, x = 0.5 and y = 0
    // start the viewport at pixel (400, 0). Width and height are kept at 1 or more.
    view.x = static_cast<int>(r.x * static_cast<float>(screen.width));
    view.y = static_cast<int>(r.y * static_cast<float>(screen.height));
    view.width = std::max(1, camera.pixelWidth());
    view.height = std::max(1, camera.pixelHeight());
    cv.fullScreen = r.x <= 0 && r.y <= 0 && r.z >= 1 && r.w >= 1;
    const Quat rot = camera.transform().rotation();
    cv.facing = {view.cameraPosition, rot * Vec3::forward(), rot * Vec3::right(), rot * Vec3::up(), camera.orthographic};
    return cv;
}

void SceneRenderer::collect(const RenderWorld& world, const CameraView& camera, const SceneLighting& lighting) {
    // Instances are cleared but the groups stay allocated, so their vectors keep their capacity.
    // Only the first groupCount_ entries of groups_ are live; those beyond it are leftovers.
    for (size_t i = 0; i < groupCount_; ++i) groups_[i].instances.clear();
    groupCount_ = 0;
    groupIndex_.clear();
    blended_.clear();
    casters_ = {};
    if (lighting.shadows) lightView_ = lightView(lighting.lightDirection);
    // Distance along the view direction, not straight-line distance: for a camera at the origin
    // facing +z, the point (3, 0, 10) has depth 10.
    auto depthOf = [&](const Vec3& p) { return dot(p - camera.view.cameraPosition, camera.facing.forward); };
    int seq = 0;
    auto addBlended = [&](Renderer* rr, const Mesh* mesh, const Material& mat, std::uint64_t key, const Texture* tex) {
        blended_.push_back({rr->sortingOrder, depthOf(rr->transform().position()), seq++, rr, mesh, &mat, key, tex});
    };
    auto addDynamic = [&](Renderer* rr, const Material& mat, const Texture* tex) {
        addBlended(rr, nullptr, mat, tex ? tex->id() : 0, tex);
    };

    for (Renderer* rr : world.renderers()) {
        const Material& mat = rr->drawMaterial();
        switch (rr->kind()) {
            case RendererKind::Mesh:
            case RendererKind::SkinnedMesh: {
                const Mesh* mesh = rr->kind() == RendererKind::Mesh ? static_cast<MeshRenderer*>(rr)->mesh.get()
                                                                    : static_cast<SkinnedMeshRenderer*>(rr)->deformedMesh();
                if (!mesh || mesh->indices.empty()) break;
                if (mat.transparent()) {
                    // The key joins mesh and material, so drawBlended can recognise neighbours
                    // that fit in one instanced call.
                    addBlended(rr, mesh, mat, mesh->id() * 31 + mat.batchKey(), nullptr);
                    break;
                }
                // Offers the next free index. If the mesh and material pair is already known,
                // emplace changes nothing and it points to the existing group's index.
                auto [it, fresh] = groupIndex_.emplace(std::make_pair(mesh->id(), mat.batchKey()), groupCount_);
                if (fresh) {
                    // Grow only when no leftover group can be reused.
                    if (groupCount_ == groups_.size()) groups_.emplace_back();
                    OpaqueGroup& g = groups_[groupCount_++];
                    g.mesh = mesh;
                    g.material = &mat;
                    // Decided once for the group from its first material. It stays false when the
                    // lighting has shadows off, so no caster boxes are gathered then.
                    g.castsShadows = lighting.shadows && castsShadows(mat);
                }
                OpaqueGroup& g = groups_[it->second];
                const Mat4 model = rr->worldMatrix();
                g.instances.push_back({model, mat.color()});
                if (g.castsShadows) {
                    const Mesh::Bounds& b = mesh->bounds();
                    // The mesh's box is carried through the model matrix into light space and
                    // added to one box around the casters, to which drawShadows fits its frustum.
                    casters_.add(Box3::transformed(lightView_ * model, b.min, b.max));
                }
                break;
            }
            case RendererKind::Sprite: {
                auto* s = static_cast<SpriteRenderer*>(rr);
                if (s->sprite) addDynamic(rr, mat, s->sprite->texture.get());
                break;
            }
            case RendererKind::Trail:
                // Empty trails and particle systems are left out here, so they are not counted as
                // drawn objects.
                if (!static_cast<TrailRenderer*>(rr)->points().empty()) addDynamic(rr, mat, mat.mainTexture().get());
                break;
            case RendererKind::Particles:
                if (static_cast<ParticleSystem*>(rr)->particleCount() > 0) addDynamic(rr, mat, mat.mainTexture().get());
                break;
        }
    }
    // Lower sorting order first, then far to near, so nearer things blend over farther ones. With
    // order 0 at depths 4 and 10 and order 1 at depth 20, the drawing order is 10, 4, 20.
    // std::sort is not stable, so seq settles ties by collection order.
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
}

bool SceneRenderer::drawShadows(const Camera& camera, const SceneLighting& lighting, CountingSink& sink,
                                Mat4& lightViewProjection) {
    // When no frustum can be fitted there is no shadow pass, and the false result leaves shadows
    // off in the view.
    if (!fitShadowFrustum(camera, lightView_, casters_, lighting.shadowDistance, lightViewProjection)) return false;
    backend_->beginShadowPass(lightViewProjection);
    for (size_t i = 0; i < groupCount_; ++i) {
        const OpaqueGroup& g = groups_[i];
        if (!g.castsShadows) continue;
        // Large groups are split: kMaxInstances + 1 copies make two calls, the second with a
        // single copy.
        for (size_t at = 0; at < g.instances.size(); at += kMaxInstances) {
            const int n = static_cast<int>(std::min<size_t>(kMaxInstances, g.instances.size() - at));
            sink.shadowCasters(*g.mesh, g.instances.data() + at, n);
        }
    }
    backend_->endShadowPass();
    return true;
}

void SceneRenderer::clearView(const Camera& camera, const CameraView& cv, bool first, const SceneLighting& lighting,
                              CountingSink& sink) {
    const ViewSetup& view = cv.view;
    if (!(first && lighting.sky)) {
        backend_->beginView(view, lighting);
        // beginView comes first because clear works on the current viewport. A later camera
        // covering the whole screen keeps the colours beneath it and clears only depth; one with a
        // smaller viewport also clears its colour.
        backend_->clear(first || !cv.fullScreen, camera.backgroundColor, true);
        return;
    }
    // The sky: a gradient over the whole viewport, behind everything.
    ViewSetup flat = view;
    flat.view = Mat4::identity();
    // One unit is one pixel here, so the quad from (0, 0) to (w, h) fills the viewport whatever
    // the camera's own projection is.
    flat.projection = pixelProjection(static_cast<float>(view.width), static_cast<float>(view.height));
    flat.shadows = false;
    backend_->beginView(flat, lighting);
    backend_->clear(true, camera.backgroundColor, true);
    const Color bottom = lighting.sky->getColor("_Color1"), top = lighting.sky->getColor("_Color2");
    const auto w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    const DynamicVertex quad[4] = {
        {{0, 0, 0}, {0, 0}, bottom}, {{w, 0, 0}, {1, 0}, bottom}, {{w, h, 0}, {1, 1}, top}, {{0, h, 0}, {0, 1}, top}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. They go through the sink, so
    // the sky adds one draw call and two triangles to the stats.
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    sink.triangles(quad, 4, idx, 6, lighting.sky->mainTexture().get(), false);
    // The flat view replaced the camera's matrices and switched shadows off, so the real view must
    // be set again before the scene is drawn.
    backend_->beginView(view, lighting);
}

void SceneRenderer::drawOpaque(CountingSink& sink) {
    for (size_t i = 0; i < groupCount_; ++i) {
        const OpaqueGroup& g = groups_[i];
        for (size_t at = 0; at < g.instances.size(); at += kMaxInstances) {
            const int n = static_cast<int>(std::min<size_t>(kMaxInstances, g.instances.size() - at));
            sink.meshes(*g.mesh, *g.material, g.instances.data() + at, n);
        }
        // Counts copies, not calls: a group of 10 drawn in one call adds 10 objects.
        stats_.objects += static_cast<int>(g.instances.size());
    }
}

// Walks the sorted list and joins only neighbours, since drawing out of order would blend wrongly.
// Sprites, trails and particles with the same texture gather in batch_, while meshes are drawn
// directly. For mesh keys A, A, B, A this makes three calls, not two.
void SceneRenderer::drawBlended(const CameraView& camera, CountingSink& sink) {
    const double now = engine_.time().time;
    const Texture* batchTexture = nullptr;
    auto flush = [&]() {
        if (!batch_.indices.empty())
            sink.triangles(batch_.vertices.data(), static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                           static_cast<int>(batch_.indices.size()), batchTexture, true);
        batch_.clear();
    };
    for (size_t i = 0; i < blended_.size();) {
        const Blended& b = blended_[i];
        if (b.mesh) {
            // A run of equal transparent meshes is one instanced call.
            flush();
            instances_.clear();
            size_t j = i;
            while (j < blended_.size() && blended_[j].mesh && blended_[j].key == b.key &&
                   static_cast<int>(instances_.size()) < kMaxInstances) {
                instances_.push_back({blended_[j].renderer->worldMatrix(), blended_[j].material->color()});
                ++j;
            }
            sink.meshes(*b.mesh, *b.material, instances_.data(), static_cast<int>(instances_.size()));
            stats_.objects += static_cast<int>(j - i);
            i = j;
            continue;
        }
        // The flush must come before batchTexture changes, because it draws the gathered vertices
        // with the old texture. The size is checked before appending, so one renderer's vertices
        // stay together even if they take the batch past 60000.
        if (b.texture != batchTexture || batch_.vertices.size() > 60000) {
            flush();
            batchTexture = b.texture;
        }
        const Color tint = b.material->color();
        switch (b.renderer->kind()) {
            case RendererKind::Sprite: appendSprite(*static_cast<SpriteRenderer*>(b.renderer), tint, batch_); break;
            case RendererKind::Trail:
                appendTrail(*static_cast<TrailRenderer*>(b.renderer), tint, now, camera.facing, batch_);
                break;
            case RendererKind::Particles:
                appendParticles(*static_cast<ParticleSystem*>(b.renderer), tint, camera.facing, batch_);
                break;
            default: break;
        }
        ++stats_.objects;
        ++i;
    }
    // Sends the last batch, which no later texture change or mesh would push out.
    flush();
}

void SceneRenderer::drawOverlays(int width, int height, const SceneLighting& lighting, CountingSink& sink) {
    auto* overlay = engine_.service<Overlay2D>();
    if (!overlay) return;
    // A new full-window view in pixels, as the last camera may have left a smaller viewport and
    // its own matrices.
    ViewSetup v;
    v.projection = pixelProjection(static_cast<float>(width), static_cast<float>(height));
    v.width = width;
    v.height = height;
    backend_->beginView(v, lighting);
    BatchedDraw2D draw(sink, overlay->fonts(), {static_cast<float>(width), static_cast<float>(height)});
    overlay->run(draw);
    // Sends what is still batched; this must happen before drawFrame ends the frame.
    draw.flush();
}

}  // namespace engine
