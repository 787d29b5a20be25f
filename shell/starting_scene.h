#pragma once
// A start screen that opens the numbered scene ("1" to "6") of the stored "level"; values above
// 6 open "1" and are not written back. `g` is bound in the scene.

#include "platform/core/engine.h"

namespace shell {

class StartingScene : public engine::Component {
public:
    int level = 0;  // the level last opened

    static void bind(engine::ClassBinder<StartingScene>& b);
    void g();

    static constexpr int kLastNumberedScene = 6;
};

}  // namespace shell
