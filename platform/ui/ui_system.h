#pragma once
// Resolves clicks on buttons, in beginFrame right after the input snapshot (order 10): a click's
// calls run before this frame's fixed steps and updates, so game rules see its effects in the
// same frame they see the release. The pointer is only read, never consumed.
//
// It also adds the interface's drawing (ui_drawing.h) to the Overlay2D service once there is one.
//
// Raycast: of the clickable buttons and the blocking images (Image.raycastTarget) under the
// pointer, the one drawn last wins; when that is an image, nothing is clicked.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace engine {

struct AudioClip;
class Button;
class UiImage;
class Canvas;

class UiSystem final : public Subsystem {
public:
    static constexpr int kOrder = 10;
    static constexpr int kOverlayOrder = 100;         // the scenes' canvases
    static constexpr int kSystemOverlayOrder = 1000;  // system canvases, over every other 2D pass

    // The top-most clickable button under a screen point, or null.
    Button* buttonAt(Vec2 screenPoint) const;

    // Buttons and images register while they are enabled.
    void add(Button& button) { buttons_.push_back(&button); }
    void remove(Button& button);
    void add(UiImage& image) { images_.push_back(&image); }
    void remove(UiImage& image);

    // The sound of every click of a button that has `clickSound` on; null for none.
    void setClickSound(std::shared_ptr<AudioClip> clip) { clickSound_ = std::move(clip); }

    void beginFrame(Engine& engine) override;

private:
    void press(Vec2 at);
    void release(Engine& engine, Vec2 at);

    std::vector<Button*> buttons_;
    std::vector<UiImage*> images_;
    Handle<Button> pressed_;
    bool drawing_ = false;                // the overlay pass has been added
    std::vector<Canvas*> frameCanvases_;  // found by the scenes' pass, used by the system pass
    std::shared_ptr<AudioClip> clickSound_;
};

// True when `a` is drawn after (on top of) `b`: canvases by sorting order, then the hierarchy
// (a child after its parent, later siblings after earlier ones).
bool drawnAfter(const GameObject& a, const GameObject& b);

}  // namespace engine
