/*
 * Sets the engine's target frame rate once, when the component starts.
 */
#include "shell/frame_rate.h"

namespace shell {

void FrameRate::start() { engine().time().targetFrameRate = kTargetFrameRate; }

}  // namespace shell
