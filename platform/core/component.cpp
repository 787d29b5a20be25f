/*
 * Forwards a component's requests to the engine and its scheduler, passing the component along as
 * the owner of each delayed call or named sequence. The component itself keeps only its flags and
 * its links to owner, class and anchor.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

// The target is cleared before the release, since the anchor may be gone after it.
Component::~Component() {
    if (anchor_) {
        anchor_->target = nullptr;
        anchor_->release();
    }
}

// owner_ and classInfo_ are null during construction, so a constructor must not call these or
// anything that uses them.
Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::className() const { return classInfo_->name; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is built only the flag is recorded, and no change is reported.
    if (owner_->built_) engine().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::invoke(const std::string& operation, float delaySeconds) {
    engine().scheduler().invoke(*this, operation, delaySeconds);
}
void Component::invokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds) {
    engine().scheduler().invoke(*this, operation, delaySeconds, repeatSeconds);
}
void Component::cancelInvoke(const std::string& operation) { engine().scheduler().cancelInvoke(*this, operation); }
void Component::cancelInvoke() { engine().scheduler().cancelInvoke(*this); }
bool Component::isInvoking(const std::string& operation) const { return engine().scheduler().isInvoking(*this, operation); }

SequenceId Component::startSequence(Sequence sequence) { return engine().scheduler().start(*this, std::move(sequence)); }

SequenceId Component::startSequence(const std::string& name) {
    const SequenceInfo* info = classInfo_->sequence(name);
    if (!info) {
        logError(className(), " has no sequence '", name, "'");
        return 0;
    }
    // The name goes along so that stopSequence(name) can find it.
    return engine().scheduler().start(*this, info->make(*this), name);
}

void Component::stopSequence(SequenceId id) { engine().scheduler().stop(id); }
void Component::stopSequence(const std::string& name) { engine().scheduler().stop(*this, name); }

}  // namespace engine
