#pragma once
// The level's material colours, written in the scene as colour strings: each entry names a
// material and the colour it gets. "Bg" is applied on the first frame; other entries are
// applied when something in the scene calls apply with their name.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace games::rope {

class materialmanager : public engine::Component {
public:
    struct Objects {
        std::string Name;
        std::shared_ptr<engine::Material> mat;
        std::string MaterialColor;  // a colour string (colour_string.h)

        static void bind(engine::StructBinder<Objects>& b);
    };

    static constexpr const char* kBackground = "Bg";

    std::vector<Objects> materials;
    engine::Color test = engine::Color::white();  // scene data only
    std::string tl;                               // scene data only

    static void bind(engine::ClassBinder<materialmanager>& b);
    void start() override;

    // Colours the material of the first entry named exactly `name`. A missing entry or a bad
    // colour string changes nothing.
    void apply(const std::string& name);
};

}  // namespace games::rope
