#pragma once
// The level's colours: three different colour pairs drawn from the scene's list colour the
// pipe blocks (and the progress bar), the obstacles and the sky. The materials are shared, so
// every object that uses one changes at once.

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace engine {
class UiImage;
class Material;
}  // namespace engine

namespace games::pipe {

class LevelTheme : public engine::Component {
public:
    struct ColorSet {
        engine::Color mainColor;
        engine::Color lightColor;
        static void bind(engine::StructBinder<ColorSet>& b) {
            b.field("mainColor", &ColorSet::mainColor)
                .doc("the pair's main colour")
                .field("lightColor", &ColorSet::lightColor)
                .doc("the pair's light colour");
        }
    };

    engine::Handle<engine::UiImage> fill;
    std::shared_ptr<engine::Material> background;
    std::shared_ptr<engine::Material> pipe;
    std::shared_ptr<engine::Material> obstacles;
    std::vector<ColorSet> listOfColors;  // at least three

    static void bind(engine::ClassBinder<LevelTheme>& b);

    void awake() override;

    // "_ColorLow" and "_ColorHigh" take the main colour, "_ColorX" and "_ColorY" the light one.
    void UpdateColors(const ColorSet& colorSet, engine::Material* mat);
    // "_Color1" takes the light colour, "_Color2" the main one.
    void UpdateSky(const ColorSet& colorSet, engine::Material* mat);

private:
    ColorSet drawSet();
};

}  // namespace games::pipe
