#pragma once
// Shows and hides its own object from a scene binding, so that buttons and scene events can
// open and close panels without a game component of their own:
//   Button { onClick = [@Canvas/Shop -> Activator.Show(), @Canvas/Menu -> Activator.Hide()] }
// An object hidden this way keeps its Activator, so it can be shown again.

#include "platform/core/engine.h"

namespace engine {

class Activator : public Component {
public:
    static void bind(ClassBinder<Activator>& b);

    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
    void Toggle() { gameObject().setActive(!gameObject().activeSelf()); }
    void SetActive(bool active) { gameObject().setActive(active); }
};

}  // namespace engine
