#pragma once
// A label. Setting the string only stores it and counts a new version: the renderer lays the
// text out when it draws and only when the version changed, so a score label rewritten every
// frame costs a string copy.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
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
    std::string font;  // content path of a font; empty: the renderer's default
    float lineSpacing = 1;

    static void bind(ClassBinder<Text>& b);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Grows by one each time the string changes.
    unsigned version() const { return version_; }

private:
    void setTextOp(const std::string& text) { setText(text); }
    std::string text_;
    unsigned version_ = 0;
};

}  // namespace engine
