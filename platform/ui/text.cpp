#include "platform/ui/text.h"

namespace engine {

void Text::bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bestFit", &Text::bestFit)
        .field("minFontSize", &Text::minFontSize)
        .field("maxFontSize", &Text::maxFontSize)
        .field("font", &Text::font)
        .field("lineSpacing", &Text::lineSpacing)
        .op("SetText", &Text::setTextOp);
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);  // keeps the buffer when it is large enough
    ++version_;
}

}  // namespace engine
