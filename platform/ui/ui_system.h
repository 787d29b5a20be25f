#pragma once
// Resolves clicks on buttons, in beginFrame right after the input snapshot (order 10): a click's
// calls run before this frame's fixed steps and updates, so game rules see its effects in the
// same frame they see the release. The pointer is only read, never consumed.
//
// Raycast: of the clickable buttons and the blocking images (Image.raycastTarget) under the
// pointer, the one drawn last wins; when that is an image, nothing is clicked.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace engine {

class Button;
class Image;

class UiSystem final : public Subsystem {
public:
    static constexpr int kOrder = 10;

    // The top-most clickable button under a screen point, or null.
    Button* buttonAt(Vec2 screenPoint) const;
    // The button the pointer went down on, while it is still down.
    Button* pressedButton() const;

    // Buttons and images register while they are enabled.
    void add(Button& button) { buttons_.push_back(&button); }
    void remove(Button& button);
    void add(Image& image) { images_.push_back(&image); }
    void remove(Image& image);

    void beginFrame(Engine& engine) override;

private:
    void press(Vec2 at);
    void release(Vec2 at);

    std::vector<Button*> buttons_;
    std::vector<Image*> images_;
    Handle<Button> pressed_;
};

// True when `a` is drawn after (on top of) `b`: canvases by sorting order, then the hierarchy
// (a child after its parent, later siblings after earlier ones).
bool drawnAfter(const GameObject& a, const GameObject& b);

}  // namespace engine
