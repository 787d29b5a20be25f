#pragma once
// Drawing in screen pixels over the 3D picture: the interface the ui library draws through.
//
// Coordinates are drawable pixels (engine.screen() width x height, HiDPI included) with the
// origin at the bottom left, y up. Everything is drawn in call order (painter's order) with
// straight-alpha blending, no depth test, after every camera has drawn its 3D scene.
//
// How the ui library takes part:
//   auto* overlay = engine.service<Overlay2D>();   // installed by installRender(), also headless
//   int id = overlay->add(100, [this](Draw2D& d) { drawCanvases(d); });   // lower orders first
//   ...
//   overlay->remove(id);
// The renderer runs the passes once per drawn frame. Headless runs draw nothing, so passes are
// not called there, but Overlay2D::measureText works everywhere (no GL needed), so layout code
// can measure text in tests and headless runs alike.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Texture;    // platform/render/texture.h
class FontCache;  // platform/render/font_cache.h

// A rectangle in pixels: lower-left corner and size.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Quad2D {
    Vec2 position;                     // pixel position of the pivot
    Vec2 size;                         // width and height in pixels (before rotation)
    Vec2 pivot{0.5f, 0.5f};            // point of the quad (0..1 each way) placed at `position`; turns about it
    float rotation = 0;                // degrees, counter-clockwise
    Color color = Color::white();      // multiplies the texture (or is the fill when there is none)
    const Texture* texture = nullptr;  // null: plain colour; must stay alive for the call only
    Vec4 uv{0, 0, 1, 1};               // u0, v0, u1, v1; (0, 0) is the lower left of the picture
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font = "DejaVu Sans";  // fontconfig family; an unknown family falls back to DejaVu Sans
    bool bold = false;
    float size = 32;  // pixel height of the font (ascender to descender)
    Color color = Color::white();
    TextAlign align = TextAlign::Left;  // of each line within the width of the widest line
};

class Draw2D {
public:
    virtual ~Draw2D() = default;
    // Drawable size in pixels.
    virtual Vec2 screenSize() const = 0;
    virtual void quad(const Quad2D& quad) = 0;
    // UTF-8 text; "\n" starts a new line below. `lowerLeft` is the lower-left corner of the box
    // that measureText gives for the same text and style.
    virtual void text(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style) = 0;
    // Width of the widest line and height of all lines (lines x line height of the font).
    virtual Vec2 measureText(std::string_view utf8, const TextStyle& style) = 0;
    // Only pixels inside the rectangle are drawn until the matching popClip (nested clips
    // intersect). Scroll views and masks use it.
    virtual void pushClip(const Rect2D& rect) = 0;
    virtual void popClip() = 0;
};

// The engine service that holds the overlay passes.
class Overlay2D {
public:
    using Pass = std::function<void(Draw2D&)>;
    Overlay2D();
    ~Overlay2D();

    // Returns an id for remove(). Passes of equal order run in the order they were added.
    int add(int order, Pass pass);
    void remove(int id);
    // Called by the renderer after the 3D drawing of a frame.
    void run(Draw2D& draw) const;
    // Same result as Draw2D::measureText, available without a window.
    Vec2 measureText(std::string_view utf8, const TextStyle& style) const;
    FontCache& fonts() const { return *fonts_; }

private:
    struct Entry {
        int id;
        int order;
        Pass pass;
    };
    std::vector<Entry> passes_;
    int nextId_ = 1;
    std::unique_ptr<FontCache> fonts_;
};

// A Draw2D that only records what was asked of it; for tests of drawing code.
class RecordingDraw2D final : public Draw2D {
public:
    struct TextCall {
        std::string text;
        Vec2 lowerLeft;
        TextStyle style;
    };
    explicit RecordingDraw2D(Vec2 screen = {540, 960});
    ~RecordingDraw2D() override;
    Vec2 screenSize() const override { return screen_; }
    void quad(const Quad2D& q) override { quads.push_back(q); }
    void text(std::string_view utf8, Vec2 lowerLeft, const TextStyle& style) override {
        texts.push_back({std::string(utf8), lowerLeft, style});
    }
    Vec2 measureText(std::string_view utf8, const TextStyle& style) override;
    void pushClip(const Rect2D& rect) override {
        clips.push_back(rect);
        ++clipDepth;
    }
    void popClip() override { --clipDepth; }

    std::vector<Quad2D> quads;
    std::vector<TextCall> texts;
    std::vector<Rect2D> clips;
    int clipDepth = 0;

private:
    Vec2 screen_;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace engine
