#pragma once
// The page's canvas with its WebGL 2 context (the browser's OpenGL ES 3.0). The canvas's
// drawing buffer follows its size on the page times the device pixel ratio, so a phone draws
// at its full resolution and a rotation or resize shows at the next frame.

#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace engine {

class WebCanvas {
public:
    // Null with `error` when the browser has no WebGL 2 (or the canvas is missing).
    static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the drawing buffer to the canvas's page size; true when it changed. The page's
    // layout is read again only after it may have changed (a resize, a scroll, a new pixel
    // ratio): the first call after one of those events.
    bool syncSize();
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Page (CSS) pixels, the unit of pointer and touch positions.
    double cssWidth() const { return cssWidth_; }
    double cssHeight() const { return cssHeight_; }
    // Where the canvas's top left corner is in the viewport, in CSS pixels.
    double cssLeft() const { return cssLeft_; }
    double cssTop() const { return cssTop_; }
    // Dots per inch as the engine counts them: 96 per CSS inch times the pixel ratio.
    float dpi() const;
    const std::string& selector() const { return selector_; }
    bool contextLost() const { return lost_; }

private:
    WebCanvas() = default;
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, cssLeft_ = 0, cssTop_ = 0;
    double ratio_ = 1;
    bool lost_ = false;
};

}  // namespace engine
