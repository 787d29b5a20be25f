#include <algorithm>

#include "platform/render/draw2d.h"
#include "platform/render/font_cache.h"

namespace engine {

Overlay2D::Overlay2D() : fonts_(std::make_unique<FontCache>()) {}
Overlay2D::~Overlay2D() = default;

int Overlay2D::add(int order, Pass pass) {
    int id = nextId_++;
    // Stable: a pass goes after every pass of a lower or equal order.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Entry& e) { return o < e.order; });
    passes_.insert(at, Entry{id, order, std::move(pass)});
    return id;
}

void Overlay2D::remove(int id) {
    std::erase_if(passes_, [id](const Entry& e) { return e.id == id; });
}

void Overlay2D::run(Draw2D& draw) const {
    // A pass may add or remove passes while it runs: passes removed meanwhile are skipped, and
    // each pass runs from its own copy since the list may move under it.
    std::vector<int> ids;
    for (const Entry& e : passes_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(passes_.begin(), passes_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == passes_.end() || !it->pass) continue;
        Pass pass = it->pass;
        pass(draw);
    }
}

Vec2 Overlay2D::measureText(std::string_view utf8, const TextStyle& style) const { return fonts_->measure(utf8, style); }

RecordingDraw2D::RecordingDraw2D(Vec2 screen) : screen_(screen), fonts_(std::make_unique<FontCache>()) {}
RecordingDraw2D::~RecordingDraw2D() = default;

Vec2 RecordingDraw2D::measureText(std::string_view utf8, const TextStyle& style) { return fonts_->measure(utf8, style); }

}  // namespace engine
