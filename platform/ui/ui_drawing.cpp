/*
 * Walks the object tree of a canvas and turns its images and labels into quads, clips and lines of
 * text. The frame, a rectangle with its map to the screen, is handed down the tree: a button may
 * shrink it, the object's own image and text use it, and children are placed inside the result.
 * Labels are measured in screen pixels and their layout is kept on the label, so an unchanged one
 * goes straight to drawing. A canvas list found once can serve several passes with different order
 * ranges.
 */
#include "platform/ui/ui_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/draw2d.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

constexpr int kRadialSteps = 24;
const char* const kDefaultFont = "DejaVu Sans";

Color tinted(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Splits the frame's map into the position, size and turn that a Quad2D takes. With the pivot at
// {0, 0} the quad turns about the mapped bottom-left corner, which is why that corner is its
// position.
void quad(Draw2D& draw, const UiFrame& frame, const UiRect& r, const Color& color, const Texture* texture, Vec4 uv) {
    Vec2 scale = frame.toScreen.axisScale();
    Quad2D q;
    q.position = frame.toScreen.apply(r.min());
    q.size = {r.width * scale.x, r.height * scale.y};
    q.pivot = {0, 0};
    q.rotation = frame.toScreen.rotationDegrees();
    q.color = color;
    q.texture = texture;
    q.uv = uv;
    draw.quad(q);
}

// The pie of a Radial360 fill: whole quarters clipped to their part of the rectangle, the
// quarter it ends in cut as a staircase of thin clips.
void radialFill(Draw2D& draw, const UiFrame& frame, const UiRect& r, const UiImage& image, const Color& color,
                const Texture* texture, Vec4 uv) {
    UiRect box = UiFrame{r, frame.toScreen}.screenBounds();
    Vec2 c = box.center();
    static const Vec2 starts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    // `a` is the edge the current quarter starts from and `b` the one it ends at; an origin
    // outside 0..3 is clamped to the nearest valid one.
    Vec2 a = starts[std::clamp(image.fillOrigin, 0, 3)];
    float turns = image.fillAmount() * 4;
    auto extent = [&](Vec2 dir) {  // distance from the centre to the box's edge along an axis
        return dir.x != 0 ? box.width * 0.5f : box.height * 0.5f;
    };
    // Draws the whole quad through one clip, so the texture stays in place however the pie is cut.
    // The ranges are distances from the centre along ua and vb; those axes may point left or down,
    // hence the min and fabs. In a 100 by 100 box at the origin, the bottom-to-left quarter runs
    // from (50, 50) to (0, 0) and gives the clip {0, 0, 50, 50}.
    auto clipped = [&](float u0, float u1, float v0, float v1, Vec2 ua, Vec2 vb) {
        Vec2 p = c + ua * u0 + vb * v0, q = c + ua * u1 + vb * v1;
        Rect2D clip{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        if (clip.width <= 0 || clip.height <= 0) return;
        draw.pushClip(clip);
        quad(draw, frame, r, color, texture, uv);
        draw.popClip();
    };
    // One pass per quarter. A fill of 0.375 is 1.5 turns: the first quarter is drawn whole, the
    // second with part = 0.5, and the loop ends when turns falls below zero.
    for (int k = 0; k < 4 && turns > 0; ++k) {
        // Clockwise on screen (y up) turns (x, y) into (y, -x): from the bottom towards the left.
        Vec2 b = image.fillClockwise ? Vec2{a.y, -a.x} : Vec2{-a.y, a.x};
        float U = extent(a), V = extent(b);
        float part = std::min(turns, 1.0f);
        if (part >= 1) {
            clipped(0, U, 0, V, a, b);
        } else {
            // The angle is measured on screen from `a` towards `b`. Up to 45 degrees the tangent
            // is at most 1; beyond that it would grow without bound, so the other branch swaps the
            // axes and uses the cotangent.
            float theta = part * kPi * 0.5f;
            if (theta <= kPi * 0.25f) {  // shallow edge: strips across u, covered up to u tan(theta)
                float t = std::tan(theta);
                for (int i = 0; i < kRadialSteps; ++i) {
                    float u0 = U * static_cast<float>(i) / kRadialSteps, u1 = U * static_cast<float>(i + 1) / kRadialSteps;
                    // Each strip is as tall as the edge at its middle, so the steps overshoot and
                    // undershoot by equal amounts; min keeps the strip inside the box.
                    clipped(u0, u1, 0, std::min(V, 0.5f * (u0 + u1) * t), a, b);
                }
            } else {  // steep edge: strips across v, covered from v cot(theta) on
                float ct = 1 / std::tan(theta);
                for (int i = 0; i < kRadialSteps; ++i) {
                    float v0 = V * static_cast<float>(i) / kRadialSteps, v1 = V * static_cast<float>(i + 1) / kRadialSteps;
                    // The covered side lies between the edge and the box's side, so the strip runs
                    // from the edge out to U. If the edge is already past U, the clip is empty and
                    // gets skipped.
                    clipped(std::min(U, 0.5f * (v0 + v1) * ct), U, v0, v1, a, b);
                }
            }
        }
        turns -= 1;
        // The next quarter starts where this one ended.
        a = b;
    }
}

void drawImage(Draw2D& draw, const UiFrame& frame, const UiImage& image, const Color& tint) {
    Color color = tinted(image.color, tint);
    if (color.a <= 0) return;
    const Sprite* sprite = image.sprite.get();
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    Vec4 uv = sprite ? sprite->uv() : Vec4{0, 0, 1, 1};
    UiRect r = frame.local;
    // Also protects the divisions by width and height below.
    if (r.width <= 0 || r.height <= 0) return;
    // Done before the fill, so that a fill crops the fitted picture and not the empty space around
    // it.
    if (image.preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        float aspect = sprite->rect.width / sprite->rect.height;
        // Shrunk towards the pivot (the local origin), as far as the rectangle allows.
        float px = -r.x / r.width, py = -r.y / r.height;
        // Too wide for the sprite: a 200 by 100 rectangle with a square sprite becomes 100 wide.
        // With a centred pivot px is 0.5, so x moves from -100 to -50 and the picture stays
        // centred on the pivot.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * px;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * py;
            r.height = h;
        }
    }
    if (image.type == ImageType::Filled) {
        float f = image.fillAmount();
        if (f <= 0) return;
        bool fromFar = image.fillOrigin == 1;  // right, or top
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                if (fromFar) {
                    // Rectangle and uv are cropped by the same share, so the picture is uncovered
                    // and not squeezed. With x = 0, width 100 and f = 0.25, x becomes 75 and a uv
                    // range of 0..1 starts at 0.75. The shift needs the full width, so the width
                    // shrinks only afterwards.
                    r.x += r.width * (1 - f);
                    uv.x = uv.z - (uv.z - uv.x) * f;
                } else {
                    uv.z = uv.x + (uv.z - uv.x) * f;
                }
                r.width *= f;
                break;
            case FillMethod::Vertical:
                if (fromFar) {
                    r.y += r.height * (1 - f);
                    uv.y = uv.w - (uv.w - uv.y) * f;
                } else {
                    uv.w = uv.y + (uv.w - uv.y) * f;
                }
                r.height *= f;
                break;
            case FillMethod::Radial360:
                // A full pie needs no clips and falls through to the plain quad.
                if (f < 1) {
                    radialFill(draw, frame, r, image, color, texture, uv);
                    return;
                }
                break;
        }
    }
    quad(draw, frame, r, color, texture, uv);
}

// Splits text into lines no wider than `width`: at line breaks, and at spaces where a paragraph
// is too wide (a word wider than the line gets a line of its own). Each line's width comes
// from the measuring that chose it, so a label that fits is measured once.
void breakLines(Draw2D& draw, const std::string& s, const TextStyle& style, float width, std::vector<std::string>& lines,
                std::vector<float>& widths) {
    lines.clear();
    widths.clear();
    size_t at = 0;
    while (true) {
        // An empty string, or the end after a final line break, still yields one empty line. So
        // there is always at least one line, and `lines.size() - 1` in the callers cannot wrap
        // around.
        size_t nl = s.find('\n', at);
        std::string paragraph = s.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        float whole = draw.measureText(paragraph, style).x;
        if (whole <= width || paragraph.find(' ') == std::string::npos) {
            lines.push_back(paragraph);
            widths.push_back(whole);
        } else {
            std::string line;
            float lineWidth = 0;
            size_t from = 0;
            // `<=` lets a trailing space yield one last empty word. After the final word, `from`
            // is size + 1 and the loop ends.
            while (from <= paragraph.size()) {
                size_t space = std::min(paragraph.find(' ', from), paragraph.size());
                std::string word = paragraph.substr(from, space - from);
                std::string candidate = line.empty() ? word : line + " " + word;
                float w = draw.measureText(candidate, style).x;
                // If "one two" fits but "one two three" does not, "one two" is stored and "three"
                // starts the next line. An empty line takes any word, however wide, so no blank
                // line is stored ahead of it.
                if (!line.empty() && w > width) {
                    lines.push_back(line);
                    widths.push_back(lineWidth);
                    line = word;
                    lineWidth = draw.measureText(word, style).x;
                } else {
                    line = candidate;
                    lineWidth = w;
                }
                from = space + 1;
            }
            lines.push_back(line);
            widths.push_back(lineWidth);
        }
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
}

void layOut(Draw2D& draw, const Text& text, TextLayout& out, const TextStyle& base, float width, float height, float scale) {
    TextStyle style = base;
    // Line heights by pixel size; the previous layout's still holds when size and font stayed.
    auto lineHeightAt = [&](float pixelSize) {
        // `out` still holds the previous layout here, because its pixelSize and key are replaced
        // only after the measuring.
        if (out.pixelSize == pixelSize && out.key.font == base.font && out.lineHeight > 0) return out.lineHeight;
        style.size = pixelSize;
        return draw.measureText("Ag", style).y;
    };
    auto fits = [&](float pixelSize, std::vector<std::string>& lines, std::vector<float>& widths) {
        style.size = pixelSize;
        breakLines(draw, text.text(), style, width, lines, widths);
        // A word too wide to break shows up here, so bestFit rejects that size.
        float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        // The first line takes its full height and each further one a spaced step: 3 lines of 20
        // pixels at spacing 1.5 need 20 * (1 + 3) = 80.
        float tall = lineHeightAt(pixelSize) * (1 + static_cast<float>(lines.size() - 1) * text.lineSpacing);
        return widest <= width + 0.5f && tall <= height + 0.5f;
    };
    int size = text.fontSize;
    if (text.bestFit) {
        // The largest size that fits, by halving the range of whole sizes.
        int lo = std::min(text.minFontSize, text.maxFontSize), hi = std::max(text.minFontSize, text.maxFontSize);
        // Remains the answer when no size in the range fits.
        size = lo;
        std::vector<std::string> lines;
        std::vector<float> widths;
        while (lo <= hi) {
            // For bounds 10 and 40 the first try is 25; if it fits the search goes on in 26..40,
            // otherwise in 10..24. This relies on sizes above a failing one failing too.
            int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid) * scale, lines, widths)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    float pixelSize = static_cast<float>(size) * scale;
    style.size = pixelSize;
    // Broken again at the chosen size, because the last size tried may have been one that did not
    // fit.
    breakLines(draw, text.text(), style, width, out.lines, out.widths);
    // Must come before pixelSize is stored: otherwise lineHeightAt would take the old height for
    // the new size's.
    out.lineHeight = lineHeightAt(pixelSize);
    out.pixelSize = pixelSize;
}

void drawText(Draw2D& draw, const UiFrame& frame, const Text& text, const Color& tint) {
    if (text.text().empty()) return;
    UiRect box = frame.screenBounds();
    float scale = frame.toScreen.axisScale().y;
    TextStyle style;
    style.font = text.font.empty() ? kDefaultFont : text.font;
    style.color = tinted(text.color, tint);
    TextLayout& layout = text.layoutCache();
    // Holds what the breaking and sizing depend on. Colour and alignment are left out because they
    // are applied anew at each draw. The default key has width -1, so the first draw lays the text
    // out.
    TextLayout::Key key{text.version(),   box.width,        box.height,   scale,     text.fontSize,
                        text.minFontSize, text.maxFontSize, text.bestFit, style.font};
    if (!(layout.key == key)) {
        layOut(draw, text, layout, style, box.width, box.height, scale);
        layout.key = key;
    }
    style.size = layout.pixelSize;
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, which gives
    // column 2, row 1.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    float step = layout.lineHeight * text.lineSpacing;
    float tall = layout.lineHeight + step * static_cast<float>(layout.lines.size() - 1);
    // Upper edge of the block of lines, with y pointing up. For a middle row in a box from 0 to
    // 100, 40 pixels of text give top = 70, leaving 30 above and below.
    float top = row == 0 ? box.y + box.height : row == 1 ? box.y + (box.height + tall) * 0.5f : box.y + tall;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        float w = layout.widths[i];
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.x + box.width - w;
        float y = top - layout.lineHeight - step * static_cast<float>(i);
        if (!layout.lines[i].empty()) draw.text(layout.lines[i], {x, y}, style);
    }
}

// The frame shrunk or grown about its rectangle's centre.
UiFrame scaledAboutCentre(const UiFrame& frame, float s) {
    const Vec2 c = frame.local.center();
    UiFrame f = frame;
    // Applied from right to left: the centre moves to the origin, is scaled there and moves back,
    // so it keeps its place on screen. The local rectangle is unchanged, so children are still
    // placed in the same units.
    f.toScreen = frame.toScreen * Affine2::translation(c) * Affine2::scale(s) * Affine2::translation(-c);
    return f;
}

void drawTree(Draw2D& draw, const GameObject& o, const UiFrame& unpressed) {
    Color tint = Color::white();
    UiFrame frame = unpressed;
    if (const Button* b = o.getComponent<Button>(); b && b->enabled()) {
        tint = b->tint();
        // A pressed button draws smaller, children and all.
        if (b->drawScale() != 1.0f) frame = scaledAboutCentre(unpressed, b->drawScale());
    }
    if (const UiImage* image = o.getComponent<UiImage>(); image && image->enabled()) drawImage(draw, frame, *image, tint);
    if (const Text* text = o.getComponent<Text>(); text && text->enabled()) drawText(draw, frame, *text, tint);
    for (const auto& child : o.children()) {
        // Skipping a child skips its whole subtree. A nested canvas is left out because it has its
        // own entry in the canvas list and would otherwise be drawn twice.
        if (!child->activeSelf() || child->destroyed() || child->getComponent<Canvas>()) continue;
        const RectTransform* rt = child->getComponent<RectTransform>();
        // A child without a RectTransform passes its parent's frame on to its own children.
        drawTree(draw, *child, rt ? placeInFrame(*rt, frame) : frame);
    }
}

}  // namespace

std::vector<Canvas*> activeCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// The upper bound is excluded, so passes that share a bound never draw a canvas twice: with 1000
// as the bound, 999 goes to the lower pass and 1000 to the upper. The pointers are not owned, so
// use the list while its canvases still exist.
void drawCanvases(Draw2D& draw, const std::vector<Canvas*>& canvases, int minOrder, int maxOrder) {
    for (const Canvas* c : canvases)
        if (c->sortingOrder >= minOrder && c->sortingOrder < maxOrder) drawTree(draw, c->gameObject(), c->frame());
}

void drawInterface(Engine& engine, Draw2D& draw, int minOrder, int maxOrder) {
    drawCanvases(draw, activeCanvases(engine), minOrder, maxOrder);
}

}  // namespace engine
