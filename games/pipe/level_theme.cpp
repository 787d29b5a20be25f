/*
 * Draws colour pairs without replacement when the object awakes and writes them into the shared
 * materials. The pipe's pair comes first, then the obstacles' and the sky's, each through drawSet,
 * which shortens listOfColors by one.
 */
#include "games/pipe/level_theme.h"

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"

namespace games::pipe {

void LevelTheme::bind(engine::ClassBinder<LevelTheme>& b) {
    b.field("fill", &LevelTheme::fill)
        .doc("the progress bar's fill, coloured with the pipe")
        .field("background", &LevelTheme::background)
        .doc("material of the sky")
        .field("pipe", &LevelTheme::pipe)
        .doc("material of the pipe blocks")
        .field("obstacles", &LevelTheme::obstacles)
        .doc("material of the obstacles")
        .field("listOfColors", &LevelTheme::listOfColors)
        .doc("the colour pairs to draw from; at least three");
}

LevelTheme::ColorSet LevelTheme::drawSet() {
    // The result serves as an index, so the list must not be empty here; awake checks for three
    // entries before its three draws.
    const int index = engine().random().range(0, static_cast<int>(listOfColors.size()));
    ColorSet set = listOfColors[static_cast<size_t>(index)];
    // Erasing the drawn pair keeps later draws from picking the same entry again: with 5 pairs the
    // three draws choose among 5, 4 and 3.
    listOfColors.erase(listOfColors.begin() + index);
    return set;
}

void LevelTheme::awake() {
    if (listOfColors.size() < 3) {
        engine::logError("[LevelTheme] needs three colour sets, has ", listOfColors.size(), "; the colours stay");
        return;
    }
    // Kept in a variable because the progress bar must get the same pair as the pipe material.
    const ColorSet pipeSet = drawSet();
    UpdateColors(pipeSet, pipe.get());
    if (fill) fill->color = pipeSet.mainColor;
    UpdateColors(drawSet(), obstacles.get());
    UpdateSky(drawSet(), background.get());
}

void LevelTheme::UpdateColors(const ColorSet& colorSet, engine::Material* mat) {
    if (!mat) return;
    mat->setColor("_ColorLow", colorSet.mainColor);
    mat->setColor("_ColorHigh", colorSet.mainColor);
    mat->setColor("_ColorX", colorSet.lightColor);
    mat->setColor("_ColorY", colorSet.lightColor);
}

void LevelTheme::UpdateSky(const ColorSet& colorSet, engine::Material* mat) {
    if (!mat) return;
    mat->setColor("_Color1", colorSet.lightColor);
    mat->setColor("_Color2", colorSet.mainColor);
}

}  // namespace games::pipe
