/*
 * Registers the operations that show, hide or toggle an object, each with a description, so that
 * they can be reached by name.
 */
#include "platform/core/activator.h"

namespace engine {

void Activator::bind(ClassBinder<Activator>& b) {
    b.op("Show", &Activator::Show)
        .doc("shows this object")
        .op("Hide", &Activator::Hide)
        .doc("hides this object")
        .op("Toggle", &Activator::Toggle)
        .doc("shows this object if it is hidden, else hides it")
        .op("SetActive", &Activator::SetActive)
        .doc("shows (true) or hides (false) this object");
}

}  // namespace engine
