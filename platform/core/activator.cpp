#include "platform/core/activator.h"

namespace engine {

void Activator::bind(ClassBinder<Activator>& b) {
    b.op("Show", &Activator::Show).op("Hide", &Activator::Hide).op("Toggle", &Activator::Toggle).op("SetActive", &Activator::SetActive);
}

}  // namespace engine
