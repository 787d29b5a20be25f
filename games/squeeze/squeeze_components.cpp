/*
 * Adds the squeeze and pop toys' component classes to the global class registry under fixed names;
 * a repeated call changes nothing.
 */
#include "games/squeeze/squeeze_components.h"

#include "games/squeeze/object_squeezer.h"
#include "games/squeeze/on_click_buttons.h"
#include "games/squeeze/pop_blendshape_tolvek.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "games/squeeze/tolvek_brenn_blend_shapes.h"
#include "games/squeeze/tolvek_brenn_rotate_corn.h"
#include "games/squeeze/toy_shelf.h"

namespace games::squeeze {

void registerSqueezeComponents() {
    auto& registry = engine::ClassRegistry::global();
    // ObjectSqueezer is the first class added and stands for the whole group: once it is found,
    // none of the others is added, so its registration has to stay in this list.
    if (registry.find("ObjectSqueezer")) return;  // once per process
    registry.add<ObjectSqueezer>("ObjectSqueezer");
    registry.add<PopBlendshape_Tolvek>("PopBlendshape_Tolvek");
    registry.add<RotateMainObject_Tolvek>("RotateMainObject_Tolvek");
    registry.add<TolvekBrenn_BlendShapes>("TolvekBrenn_BlendShapes");
    registry.add<TolvekBrenn_RotateCorn>("TolvekBrenn_RotateCorn");
    registry.add<OnClickButtons>("OnClickButtons");
    // Scene helper of the pop toys scene.
    registry.add<ToyShelf>("ToyShelf");
}

}  // namespace games::squeeze
