// The OpenGL ES 3.0 backend (WebGL 2 in the browser) of the frame renderer.
//
// Sections, in file order:
//   set-up            create, init, the shadow map's depth texture, the renderer's name
//   frame and view    beginFrame, beginView, clear, scissor and clip
//   resources         mesh upload, texture sampling and binding (streamed textures in bands)
//   drawing           instanced meshes, the shadow pass and its casters
//   frame end         evicting unused resources, endFrame, reading pixels back
#include "platform/render/gles/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/gles/gl_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// An entry goes once more than this many frames have passed since its last use. endFrame looks
// only on frames divisible by 60, so the real age varies: a mesh last drawn in frame 10 has age
// 290 in frame 300 and stays, then goes in frame 360 at age 350.
constexpr int kEvictAfterFrames = 300;
// Bytes of streamed textures (downloaded pictures) sent to the driver per frame: about a
// quarter of a millisecond of copying, so a picture that arrives never costs a frame.
constexpr std::size_t kStreamedUploadBytesPerFrame = 1024 * 1024;

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted. On
// success the caller owns the shader and has to delete it.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Stops at the first stage that fails, and on each failing path deletes what it made, so 0 leaves
// no GL objects behind. `error` then names the stage: vertex, fragment or link.
GLuint link(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // before the status check covers both outcomes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Writes to the program in use, so glUseProgram must come first.
void setColor(GLint at, const Color& c) { glUniform4f(at, c.r, c.g, c.b, c.a); }

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer; this makes the cast for it.
void* offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// Gives null when any step of init fails, with the reason in `error`; the half-built backend is
// destroyed here. A GL context must be current.
std::unique_ptr<GlBackend> GlBackend::create(std::string& error) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->init(error)) return nullptr;
    return b;
}

bool GlBackend::init(std::string& error) {
    meshProgram_ = link(gl::kMeshVertex, gl::kMeshFragment, error);
    if (!meshProgram_) return false;
    flatProgram_ = link(gl::kFlatVertex, gl::kFlatFragment, error);
    if (!flatProgram_) return false;
    depthProgram_ = link(gl::kDepthVertex, gl::kDepthFragment, error);
    if (!depthProgram_) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(meshProgram_, n); };
    // The locations are matched to the fields of mu_ by position alone. They all have the same
    // type, so a swapped pair would compile and quietly send values to the wrong uniform. A name
    // that the linked program does not use gives -1, which the glUniform calls ignore.
    mu_ = {u("uViewProjection"),
           u("uMode"),
           u("uTexture"),
           u("uLightDirection"),
           u("uLightColor"),
           u("uAmbientSky"),
           u("uAmbientGround"),
           u("uRim"),
           u("uCameraPosition"),
           u("uGlossiness"),
           u("uSpecular"),
           u("uColorLow"),
           u("uColorHigh"),
           u("uColorX"),
           u("uColorY"),
           u("uHasColorXY"),
           u("uHeightRange"),
           u("uColor1"),
           u("uColor2"),
           u("uViewport"),
           u("uLightViewProjection"),
           u("uShadowNormalOffset"),
           u("uShadowMap"),
           u("uShadowOn"),
           u("uShadowTexel"),
           u("uShadowStrength")};
    depthLightViewProjection_ = glGetUniformLocation(depthProgram_, "uLightViewProjection");
    if (!initShadowMap(error)) return false;
    flatViewProjection_ = glGetUniformLocation(flatProgram_, "uViewProjection");
    flatTexture_ = glGetUniformLocation(flatProgram_, "uTexture");

    // Has to exist before the first upload, because each mesh's vertex array records this buffer
    // as the source of its per-copy attributes.
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVertices_);
    glGenBuffers(1, &flatIndices_);
    // The vertex array remembers the attribute layout and the index buffer, so drawTriangles only
    // refills the two buffers. It does not remember the GL_ARRAY_BUFFER binding itself, which
    // drawTriangles therefore sets again.
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndices_);
    // Three floats of position, two of texture coordinates and four of colour make nine, starting
    // at floats 0, 3 and 5. A changed DynamicVertex stops the build here instead of drawing
    // garbage.
    static_assert(sizeof(DynamicVertex) == 9 * sizeof(float));
    glEnableVertexAttribArray(gl::kPosition);
    glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), offset(0));
    glEnableVertexAttribArray(gl::kUv);
    glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), offset(3 * sizeof(float)));
    glEnableVertexAttribArray(gl::kColor);
    glVertexAttribPointer(gl::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), offset(5 * sizeof(float)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // bindTexture hands out this single white texel for a missing or empty texture, so the shaders
    // always have something to sample. The filters must be set: the default minifying filter
    // expects mip levels, and without them the texture would count as incomplete.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Meshes without vertex colours read the attribute's constant: white.
    glVertexAttrib4f(gl::kVertexColor, 1, 1, 1, 1);

    // Rows are packed without padding, which matches the width * 4 row sizes used by bindTexture
    // and readPixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_CULL_FACE);
    // Equal depth passes too, so geometry lying exactly on the far plane still shows over a
    // cleared depth of 1.
    glDepthFunc(GL_LEQUAL);
    // Alpha has its own factors so that blending keeps an opaque target opaque. Alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL keeps errors until they are asked for, so one raised by an earlier call in the same
    // context also ends up here and fails the set-up.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Makes a depth-only framebuffer around a texture that the mesh shader samples with comparison.
// Leaves framebuffer 0 bound, whichever one was bound before.
bool GlBackend::initShadowMap(std::string& error) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparing sampler blends four comparisons: softer edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a test instead of a depth: 1 where the reference is less
    // than or equal to the stored depth, 0 where something nearer to the light was recorded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so drawing and reading of colour are switched off. Both
    // settings belong to the bound framebuffer and leave the others as they were.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Fills the map with the farthest depth, so a lookup before the first shadow pass finds
    // nothing in the way of the light.
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete (" + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// The GL names belong to the context they were made in, so that context must still be current
// here.
GlBackend::~GlBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &flatVao_);
    glDeleteBuffers(1, &flatVertices_);
    glDeleteBuffers(1, &flatIndices_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(flatProgram_);
    glDeleteProgram(depthProgram_);
}

// glGetString can return null, for instance with no current context; a question mark then stands
// in, since building a string from null is undefined.
std::string GlBackend::rendererName() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

// Call with the frame's target framebuffer already bound: its name is read back here and
// endShadowPass returns to it. The frame number goes up first, so that every use during this frame
// is stamped with the new value.
void GlBackend::beginFrame(int width, int height) {
    ++frame_;
    // One budget for all streamed textures of the frame; bindTexture draws it down in the order in
    // which they are used.
    streamBudget_ = kStreamedUploadBytesPerFrame;
    width_ = width;
    height_ = height;
    clipOn_ = false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

// Keeps copies that the later draws read, so it must come before clear, drawMeshes and
// drawTriangles of that view. The product applies the view matrix first, then the projection.
void GlBackend::beginView(const ViewSetup& view, const SceneLighting& lighting) {
    view_ = view;
    lighting_ = lighting;
    viewProjection_ = view.projection * view.view;
    glViewport(view.x, view.y, view.width, view.height);
}

void GlBackend::clear(bool color, const Color& background, bool depth) {
    if (!color && !depth) return;
    // glClear ignores the viewport: limit it with the scissor box.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_.x, view_.y, view_.width, view_.height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask, and a blended draw may have left it off; the depth would then
    // stay uncleared.
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
    // Puts back the caller's clip, or no clip, in place of the view's box.
    applyScissor();
}

// Brings GL's scissor state in line with clipOn_ and clip_. clear and endShadowPass call it after
// using the scissor for their own ends.
void GlBackend::applyScissor() {
    if (!clipOn_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The box is in pixels of the target, counted from its lower left and not from the view's
    // corner. Fractions are cut off, so 10.7 becomes 10. A negative size would be a GL error that
    // leaves the old box in force, hence the clamp to 0.
    glScissor(static_cast<GLint>(clip_.x), static_cast<GLint>(clip_.y), static_cast<GLsizei>(std::max(0.0f, clip_.width)),
              static_cast<GLsizei>(std::max(0.0f, clip_.height)));
}

// The rectangle is copied, so the pointer need not outlive the call. It holds across views until
// the next setClip or beginFrame; null turns clipping off.
void GlBackend::setClip(const Rect2D* clip) {
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
    applyScissor();
}

// Finds the mesh's GL copy by id and refills it only when its version differs. A change to the
// mesh that leaves the version alone is not seen. The use is stamped before the early return, so a
// mesh that never changes is still kept from eviction.
GlBackend::GpuMesh& GlBackend::upload(const Mesh& mesh) {
    auto [it, fresh] = meshes_.try_emplace(mesh.id());
    GpuMesh& g = it->second;
    g.lastUsed = frame_;
    if (!fresh && g.version == mesh.version()) return g;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
        // Twelve floats per vertex: position at 0, normal at 3, texture coordinates at 6, colour
        // at 8. The filling loop below writes the same layout, so the two must change together.
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(gl::kPosition);
        glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
        glEnableVertexAttribArray(gl::kNormal);
        glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(3 * sizeof(float)));
        glEnableVertexAttribArray(gl::kUv);
        glVertexAttribPointer(gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, offset(6 * sizeof(float)));
        // Only the pointer is set here. Whether the attribute is enabled is decided on each
        // upload, as a mesh may gain or lose its colours.
        glVertexAttribPointer(gl::kVertexColor, 4, GL_FLOAT, GL_FALSE, stride, offset(8 * sizeof(float)));
        // Per-copy data: four columns of the model matrix and the colour.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A MeshInstance must begin with 16 floats of matrix and 4 of colour: the columns start at
        // bytes 0, 16, 32 and 48, the colour at 64. A divisor of 1 moves these attributes on once
        // per copy instead of once per vertex.
        const GLsizei istride = sizeof(MeshInstance);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(gl::kModel0 + c));
            glVertexAttribPointer(static_cast<GLuint>(gl::kModel0 + c), 4, GL_FLOAT, GL_FALSE, istride,
                                  offset(static_cast<size_t>(c) * 4 * sizeof(float)));
            glVertexAttribDivisor(static_cast<GLuint>(gl::kModel0 + c), 1);
        }
        glEnableVertexAttribArray(gl::kColor);
        glVertexAttribPointer(gl::kColor, 4, GL_FLOAT, GL_FALSE, istride, offset(16 * sizeof(float)));
        glVertexAttribDivisor(gl::kColor, 1);
    } else {
        // Binding the vertex array also brings back its index buffer, which the upload of the
        // indices further down relies on.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    }
    const size_t n = mesh.positions.size();
    // Colours count only when there is exactly one per vertex; a shorter or longer list is ignored
    // as a whole.
    const bool coloured = mesh.colors.size() == n && n > 0;
    // Without colours the attribute reads its constant white.
    if (coloured) glEnableVertexAttribArray(gl::kVertexColor);
    else glDisableVertexAttribArray(gl::kVertexColor);
    scratch_.assign(n * 12, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * 12];
        const Vec3& p = mesh.positions[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        // Normals and texture coordinates start from zero, so vertices beyond the end of a shorter
        // list get zeros instead of the fill value 1.
        v[3] = v[4] = v[5] = v[6] = v[7] = 0;
        if (i < mesh.normals.size()) v[3] = mesh.normals[i].x, v[4] = mesh.normals[i].y, v[5] = mesh.normals[i].z;
        if (i < mesh.uvs.size()) v[6] = mesh.uvs[i].x, v[7] = mesh.uvs[i].y;
        if (coloured) v[8] = mesh.colors[i].r, v[9] = mesh.colors[i].g, v[10] = mesh.colors[i].b, v[11] = mesh.colors[i].a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    // The first upload is marked static and later ones dynamic, since a mesh that changed once may
    // well change again. This is only a hint to the driver.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 g.version == 0 && fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    // Indices past the vertex count would read outside the buffer: such a mesh draws nothing.
    const bool valid = std::all_of(mesh.indices.begin(), mesh.indices.end(), [n](std::uint32_t i) { return i < n; });
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(valid ? mesh.indices.size() * sizeof(std::uint32_t) : 0),
                 valid ? mesh.indices.data() : nullptr, GL_STATIC_DRAW);
    // A count of 0 makes drawMeshes and drawShadowCasters return before drawing. With 4 vertices,
    // a single index of 4 is enough for that.
    g.indexCount = valid ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    g.version = mesh.version();
    // Unbound so that a later binding of an index buffer cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    return g;
}

// Acts on whatever texture is bound to the active unit. Pass `mips` as true only once the mip
// levels exist, or the texture is incomplete and does not sample properly. Magnifying has no mip
// variant, so it takes the plain filter.
void GlBackend::applySampling(const Texture& texture, bool mips) {
    const GLint mag = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Returns the name to draw with, or 0 while a streamed texture still lacks rows, in which case the
// caller skips the draw. Uploads go to the active texture unit. The white texture is returned
// without being bound, so callers bind the result themselves.
GLuint GlBackend::bindTexture(const Texture* texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return white_;
    auto [it, fresh] = textures_.try_emplace(texture->id());
    GpuTexture& g = it->second;
    g.lastUsed = frame_;
    if (fresh) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    const bool mips = texture->mipmaps && texture->filter == TextureFilter::Linear;
    int firstRow = 0, endRow = 0;
    // Patching rows needs a complete earlier upload. A streamed texture that changes halfway
    // through takes the other branch and starts again at row 0.
    if (!fresh && g.version != texture->version() && g.rowsUploaded >= texture->height() &&
        texture->rowsChangedSince(g.version, firstRow, endRow)) {
        // A band changed in place (a glyph added to the atlas): only its rows go up again.
        g.version = texture->version();
        if (endRow > firstRow) {
            // Four bytes per pixel: at width 512 a row is 2048 bytes, so a band starting at row 10
            // is read from byte 20480. endRow is not part of the band.
            const std::size_t rowBytes = static_cast<std::size_t>(texture->width()) * 4;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture->width(), endRow - firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data() + rowBytes * static_cast<std::size_t>(firstRow));
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        }
    } else if (fresh || g.version != texture->version()) {
        // Noted when the upload starts, not when it ends, so that the following frames carry on
        // with the bands instead of starting over.
        g.version = texture->version();
        if (texture->streamed) {
            // Storage now, the rows in bands over the next frames.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // No mip filter yet, even if the texture wants one: the levels are built only from the
            // finished picture.
            applySampling(*texture, false);
            g.rowsUploaded = 0;
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels().data());
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            applySampling(*texture, mips);
            g.rowsUploaded = texture->height();
        }
    }
    if (g.rowsUploaded < texture->height()) {
        // A row 1024 pixels wide takes 4096 bytes, so an untouched budget of 1 MiB pays for 256
        // rows and a picture 1024 rows high needs four frames. If other textures have used up the
        // budget, the count is 0 and this one waits.
        const std::size_t rowBytes = static_cast<std::size_t>(texture->width()) * 4;
        // At least one row a frame, so that every picture arrives in the end.
        int rows =
            static_cast<int>(std::max<std::size_t>(streamBudget_ / rowBytes, streamBudget_ == kStreamedUploadBytesPerFrame));
        rows = std::min(rows, texture->height() - g.rowsUploaded);
        if (rows > 0) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, g.rowsUploaded, texture->width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data() + rowBytes * static_cast<std::size_t>(g.rowsUploaded));
            g.rowsUploaded += rows;
            // The budget is unsigned and a single forced row may cost more than it holds, so the
            // subtraction is capped to end at 0 instead of wrapping round.
            streamBudget_ -= std::min(streamBudget_, rowBytes * static_cast<std::size_t>(rows));
        }
        if (g.rowsUploaded < texture->height()) return 0;  // not drawn until it is whole
        // All rows are there now, so the levels can be built and the sampling switched over to
        // them.
        if (mips) {
            glGenerateMipmap(GL_TEXTURE_2D);
            applySampling(*texture, true);
        }
    }
    return g.name;
}

// Replaces the whole instance buffer on each call; the mesh's vertex array already points at it,
// so no attribute needs setting. The caller has chosen the program and uniforms and made sure that
// count is positive.
void GlBackend::drawInstanced(const GpuMesh& g, const MeshInstance* instances, int count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(MeshInstance)), instances,
                 GL_STREAM_DRAW);
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

// Sets every uniform and state it depends on, so draws can come in any order within a view. The
// view and lighting are those of the last beginView.
void GlBackend::drawMeshes(const Mesh& mesh, const Material& material, const MeshInstance* instances, int count) {
    if (count <= 0) return;
    GpuMesh& g = upload(mesh);
    if (g.indexCount == 0) return;
    glUseProgram(meshProgram_);
    // Sent without transposing, so Mat4 must store its columns one after another.
    glUniformMatrix4fv(mu_.viewProjection, 1, GL_FALSE, viewProjection_.m);
    const std::string& shader = material.shader();
    // Any other shader name falls back to unlit instead of failing.
    int mode = shader == "standard"   ? gl::kStandard
               : shader == "gradient" ? gl::kGradient
               : shader == "sky"      ? gl::kSky
                                      : gl::kUnlit;
    glUniform1i(mu_.mode, mode);
    Vec3 l = lighting_.lightDirection;
    glUniform3f(mu_.lightDirection, l.x, l.y, l.z);
    const Color lc = lighting_.lightColor * lighting_.lightIntensity;
    glUniform3f(mu_.lightColor, lc.r, lc.g, lc.b);
    const Color sky = lighting_.skyAmbient(), ground = lighting_.groundAmbient();
    glUniform3f(mu_.ambientSky, sky.r, sky.g, sky.b);
    glUniform3f(mu_.ambientGround, ground.r, ground.g, ground.b);
    glUniform1f(mu_.rim, clamp01(lighting_.rim));
    glUniform3f(mu_.cameraPosition, view_.cameraPosition.x, view_.cameraPosition.y, view_.cameraPosition.z);
    // Roughness takes precedence over glossiness and is its inverse: _Roughness 0.8 gives 0.2,
    // while _Glossiness 0.8 alone stays 0.8. With neither the value is 0.3.
    const float gloss = material.hasProperty("_Roughness")    ? 1.0f - clamp01(material.getFloat("_Roughness"))
                        : material.hasProperty("_Glossiness") ? clamp01(material.getFloat("_Glossiness"))
                                                              : 0.3f;
    glUniform1f(mu_.glossiness, gloss);
    glUniform1f(mu_.specular, material.hasProperty("_Specular") ? std::max(0.0f, material.getFloat("_Specular")) : 1.0f);
    glUniform1i(mu_.shadowOn, view_.shadows ? 1 : 0);
    if (view_.shadows) {
        glUniformMatrix4fv(mu_.lightViewProjection, 1, GL_FALSE, view_.lightViewProjection.m);
        // One and a half texels of the map, in world units, off the surface.
        const Mat4& m = view_.lightViewProjection;
        // The length of the matrix's first row is how much clip space one world unit covers. Clip
        // space is 2 wide, so a texel measures 2 / (length * size) and one and a half make 3 /
        // (length * size). With length 0.1 and a map of 2000 texels, the map spans 20 units, a
        // texel 0.01 and the offset 0.015. A zero row would divide by zero and gives no offset.
        const float acrossPerUnit = std::sqrt(m.at(0, 0) * m.at(0, 0) + m.at(0, 1) * m.at(0, 1) + m.at(0, 2) * m.at(0, 2));
        glUniform1f(mu_.shadowNormalOffset, acrossPerUnit > 0 ? 3.0f / (acrossPerUnit * kShadowMapSize) : 0.0f);
        glUniform2f(mu_.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
        glUniform1f(mu_.shadowStrength, clamp01(lighting_.shadowStrength));
    }
    if (mode == gl::kGradient) {
        setColor(mu_.colorLow, material.getColor("_ColorLow"));
        setColor(mu_.colorHigh, material.getColor("_ColorHigh"));
        setColor(mu_.colorX, material.getColor("_ColorX"));
        setColor(mu_.colorY, material.getColor("_ColorY"));
        // Tells the shader which of the two colours the material really sets, which the colour
        // values alone cannot show.
        glUniform2i(mu_.hasColorXY, material.hasProperty("_ColorX") ? 1 : 0, material.hasProperty("_ColorY") ? 1 : 0);
        float lo = material.hasProperty("_HeightLow") ? material.getFloat("_HeightLow") : -5.0f;
        float hi = material.hasProperty("_HeightHigh") ? material.getFloat("_HeightHigh") : 5.0f;
        glUniform2f(mu_.heightRange, lo, hi);
    } else if (mode == gl::kSky) {
        setColor(mu_.color1, material.getColor("_Color1"));
        setColor(mu_.color2, material.getColor("_Color2"));
        glUniform4f(mu_.viewport, static_cast<float>(view_.x), static_cast<float>(view_.y), static_cast<float>(view_.width),
                    static_cast<float>(view_.height));
    }
    // Unit 0 must be active before bindTexture, which binds and uploads on the active unit and
    // could otherwise displace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    GLuint textureName = bindTexture(material.mainTexture().get());
    if (textureName == 0) return;  // a streamed texture still on its way up
    glBindTexture(GL_TEXTURE_2D, textureName);
    glUniform1i(mu_.texture, 0);
    // The comparing sampler always has its depth texture, drawn or not.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(mu_.shadowMap, 1);
    // Back to unit 0, so that later texture work leaves the shadow map's binding alone.
    glActiveTexture(GL_TEXTURE0);

    const bool blend = material.transparent();
    glEnable(GL_DEPTH_TEST);
    // Blended meshes are tested against depth but do not write it, so they never hide what is
    // drawn after them. The mask stays off until a later call turns it on again.
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
    if (blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);

    drawInstanced(g, instances, count);
}

// Starts the pass that endShadowPass must close. Scissor off and depth writes on have to come
// before the clear, which obeys both; otherwise parts of the previous map would remain.
void GlBackend::beginShadowPass(const Mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Depth pushed back with the slope, against stripes on surfaces facing the light.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, lightViewProjection.m);
}

// Sets no program or matrix of its own and relies on those from beginShadowPass, so no drawMeshes
// or drawTriangles may come in between.
void GlBackend::drawShadowCasters(const Mesh& mesh, const MeshInstance* instances, int count) {
    if (count <= 0) return;
    GpuMesh& g = upload(mesh);
    if (g.indexCount == 0) return;
    drawInstanced(g, instances, count);
}

// Returns to the framebuffer noted by beginFrame and to the viewport of the last beginView.
// Blending, depth test and program are left as the pass set them, since the draw methods choose
// their own.
void GlBackend::endShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    glViewport(view_.x, view_.y, view_.width, view_.height);
    applyScissor();
}

// Draws with the matrix of the last beginView, always blended and never writing depth, so among
// these triangles the order of the calls decides what ends up on top. A null texture draws with
// the white one.
void GlBackend::drawTriangles(const DynamicVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
                              const Texture* texture, bool depthTest) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, viewProjection_.m);
    glActiveTexture(GL_TEXTURE0);
    GLuint textureName = bindTexture(texture);
    if (textureName == 0) return;  // a streamed texture still on its way up
    glBindTexture(GL_TEXTURE_2D, textureName);
    glUniform1i(flatTexture_, 0);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(vertexCount) * sizeof(DynamicVertex)), vertices,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(indexCount) * sizeof(std::uint32_t)),
                 indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Going by last use means that nobody has to report a mesh or texture as gone. One that is used
// again later is simply uploaded afresh, and a streamed texture then arrives in bands once more.
void GlBackend::evictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Depth writes are turned back on because the last draw may have left them off, which would also
// block a depth clear done outside this class.
void GlBackend::endFrame() {
    glDepthMask(GL_TRUE);
    if (frame_ % 60 == 0) evictUnused();
}

// Reads the framebuffer bound at the moment, at the size given to beginFrame. An error still
// pending from an earlier GL call also makes it return false; `out` is then unchanged.
bool GlBackend::readPixels(Image& out) {
    if (width_ <= 0 || height_ <= 0) return false;
    glDisable(GL_SCISSOR_TEST);
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first and the image wants the top row first. With height 3, rows
    // 0, 1 and 2 of the image come from rows 2, 1 and 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    // The frame is opaque; the target's alpha says nothing about it.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace engine
