// Compiled by the build checks, never linked: a component subclass that inherits its base's
// bind but has none of its own must not compile (it would silently lose every field).
#include "platform/core/reflection.h"

struct Base : engine::Component {
    int speed = 0;
    static void bind(engine::ClassBinder<Base>& b) { b.field("speed", &Base::speed); }
};

struct Sub : Base {
    float extra = 0;
#ifdef WITH_OWN_BIND
    static void bind(engine::ClassBinder<Sub>& b) { b.inherit<Base>().field("extra", &Sub::extra); }
#endif
};

void registerSub() { engine::ClassRegistry::global().add<Sub>("Sub"); }
