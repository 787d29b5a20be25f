/*
 * Exposes a label's fields and its SetText operation to the reflection layer, and replaces its
 * string. A new string raises a version number, which the drawing compares with the one its stored
 * layout was made for.
 */
#include "platform/ui/text.h"

namespace engine {

void Text::bind(ClassBinder<Text>& b) {
    b.field("text", &Text::text_)
        .doc("the text shown")
        .field("fontSize", &Text::fontSize)
        .unit("pixels")
        .doc("height of the letters, in canvas units")
        .field("color", &Text::color)
        .doc("colour of the letters")
        .field("alignment", &Text::alignment)
        .doc("where the text sits in its rectangle")
        .field("bestFit", &Text::bestFit)
        .doc("shrinks or grows the size between these bounds so the text fills its rectangle")
        .field("minFontSize", &Text::minFontSize)
        .unit("pixels")
        .doc("smallest size bestFit may pick")
        .field("maxFontSize", &Text::maxFontSize)
        .unit("pixels")
        .doc("largest size bestFit may pick")
        .field("font", &Text::font)
        .doc("font family (fontconfig name); empty: the renderer's default")
        .field("lineSpacing", &Text::lineSpacing)
        .doc("line distance in line heights")
        .op("SetText", &Text::setTextOp)
        .doc("replaces the text shown");
}

void Text::setText(std::string_view text) {
    // An equal string leaves the version alone, so writing the same score every frame does not
    // force a new layout.
    if (text == text_) return;
    text_.assign(text);  // keeps the buffer when it is large enough
    ++version_;
}

}  // namespace engine
