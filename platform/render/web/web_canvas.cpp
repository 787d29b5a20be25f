#include "platform/render/web/web_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

EM_JS(void, fb_canvas_origin, (const char* selector, double* left, double* top), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});

// The canvas moves or changes size on the page only after these events, so a frame reads the
// page's layout only when one came: a layout read makes the browser lay the page out first, a
// tenth of a millisecond every frame for nothing. The device pixel ratio changes with a zoom or
// a move to another screen, which a resolution query hears.
EM_JS(void, fb_canvas_watch, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const changed = () => { Module.fbCanvasChanged = true; };
    changed();
    if (canvas && typeof ResizeObserver === "function") new ResizeObserver(changed).observe(canvas);
    window.addEventListener("resize", changed);
    window.addEventListener("orientationchange", changed);
    window.addEventListener("scroll", changed, true);
    if (window.visualViewport) {
        visualViewport.addEventListener("resize", changed);
        visualViewport.addEventListener("scroll", changed);
    }
    const watchRatio = () => {
        if (typeof matchMedia !== "function") return;
        matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
            changed();
            watchRatio();
        }, {once: true});
    };
    watchRatio();
});

EM_JS(int, fb_canvas_take_change, (), {
    const changed = Module.fbCanvasChanged === true;
    Module.fbCanvasChanged = false;
    return changed ? 1 : 0;
});

EM_BOOL onContextLost(int, const void*, void* user) {
    *static_cast<bool*>(user) = true;
    return EM_TRUE;
}
}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string& error) {
    std::unique_ptr<WebCanvas> c(new WebCanvas());
    c->selector_ = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    // Kept for reading the frame back (screenshots of the browser tests).
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    c->context_ = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (c->context_ <= 0) {
        error = "this browser has no WebGL 2";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(c->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the WebGL 2 context cannot be used";
        return nullptr;
    }
    emscripten_set_webglcontextlost_callback(selector.c_str(), &c->lost_, EM_FALSE, onContextLost);
    fb_canvas_watch(selector.c_str());
    c->syncSize();
    return c;
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::syncSize() {
    if (!fb_canvas_take_change()) return false;
    double w = 0, h = 0;
    emscripten_get_element_css_size(selector_.c_str(), &w, &h);
    ratio_ = emscripten_get_device_pixel_ratio();
    if (!(ratio_ > 0)) ratio_ = 1;
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio_)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio_)));
    cssWidth_ = w;
    cssHeight_ = h;
    fb_canvas_origin(selector_.c_str(), &cssLeft_, &cssTop_);
    if (pw == pixelWidth_ && ph == pixelHeight_) return false;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    emscripten_set_canvas_element_size(selector_.c_str(), pw, ph);
    return true;
}

float WebCanvas::dpi() const { return static_cast<float>(96.0 * ratio_); }

}  // namespace engine
