#pragma once
// A label. Setting the string only stores it and counts a new version: the drawing lays the
// text out (wrapping at spaces to the rectangle's width, and with bestFit choosing the size)
// only when the version, the rectangle or the style changed, so a score label rewritten every
// frame costs a string copy until it is drawn.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
};

// What the drawing worked out for a text: its lines and their widths at a pixel size. Kept on
// the Text and redone only when the string, the rectangle or the style changed.
struct TextLayout {
    struct Key {
        unsigned version = ~0u;
        float width = -1, height = -1, scale = 0;
        int fontSize = 0, minFontSize = 0, maxFontSize = 0;
        bool bestFit = false;
        std::string font;
        bool operator==(const Key&) const = default;
    };
    Key key;
    float pixelSize = 0;
    float lineHeight = 0;
    std::vector<std::string> lines;
    std::vector<float> widths;
};

class Text : public Component {
public:
    int fontSize = 14;  // canvas units
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Shrinks or grows the size between these bounds so the text fills its rectangle.
    bool bestFit = false;
    int minFontSize = 10;
    int maxFontSize = 40;
    std::string font;       // font family (fontconfig name); empty: the renderer's default
    float lineSpacing = 1;  // line distance in line heights

    static void bind(ClassBinder<Text>& b);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Grows by one each time the string changes.
    unsigned version() const { return version_; }
    TextLayout& layoutCache() const { return layout_; }

private:
    void setTextOp(const std::string& text) { setText(text); }
    std::string text_;
    unsigned version_ = 0;
    mutable TextLayout layout_;
};

}  // namespace engine
