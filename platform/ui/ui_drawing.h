#pragma once
// Draws the interface through the render layer's 2D overlay. The UiSystem adds this as an
// Overlay2D pass (order 100) once that service exists, so it runs on every drawn frame.
//
// Canvases draw in order of sortingOrder (then scene order), each one's elements in hierarchy
// order: an object's image, then its text, then its children. A button tints the image and text
// of its own object by its state. Images are quads of their sprite (or plain colour);
// Horizontal and Vertical fills crop the quad, Radial360 fills are cut out with clip rectangles
// on screen (exact for whole quarters, in 24 steps for the part of a quarter), so a turned image
// is filled as if it were not turned. Text is not turned with its element either.

#include <vector>

namespace engine {

class Engine;
class Draw2D;
class Canvas;

// Canvases at or above this sorting order belong to the system, not to a scene (the advert
// overlay): they draw in a pass of their own over everything a scene draws in 2D, win
// celebrations and scene fades included, as a phone's advert view covers the game.
constexpr int kSystemCanvasOrder = 1000;

// The active canvases in drawing order (sorting order, then scene order).
std::vector<Canvas*> activeCanvases(Engine& engine);
// Draws those of `canvases` whose sorting order is in [minOrder, maxOrder).
void drawCanvases(Draw2D& draw, const std::vector<Canvas*>& canvases, int minOrder, int maxOrder);
// Both in one: the active canvases whose sorting order is in [minOrder, maxOrder).
void drawInterface(Engine& engine, Draw2D& draw, int minOrder, int maxOrder);

}  // namespace engine
