#pragma once
// The skin shop's list: one entry per skin record, built when the shop is created, with the
// selection marker on the stored choice.

#include "platform/core/prefab.h"
#include "shell/singleton_pipe.h"

namespace engine {
class RectTransform;
}

namespace games::pipe {

class ShopManager : public shell::SingletonPipe<ShopManager> {
public:
    engine::Prefab itemPrefab;  // one entry, carrying ShopItem
    engine::Handle<engine::GameObject> contentTransform;
    engine::Handle<engine::RectTransform> selector;

    static void bind(engine::ClassBinder<ShopManager>& b);

    void awake() override;

    // Puts the marker on `target`, centred at its own size.
    void Select(engine::GameObject* target);
};

}  // namespace games::pipe
