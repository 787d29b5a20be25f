#pragma once
// The sound library's component class, its service and its asset kind.

#include "platform/core/engine.h"

namespace engine {
// AudioSource.
void registerAudioComponents();
// The AudioSystem service and the WAV loader (AudioClip assets). With a device the sounds go
// through SDL2_mixer (opened on the first sound); without, nothing is heard and the clock alone
// says what plays.
void installAudio(Engine& engine, bool withDevice);
}  // namespace engine
