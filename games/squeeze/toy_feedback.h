#pragma once
// What every touch toy answers a press with: a haptic impact and a sound. Each request goes to
// the engine's haptics service or to an audio source on an object; a toy whose scene or engine
// lacks one simply goes without (a bare test engine has no haptics, a decoration no sound).

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace games::squeeze {

void lightImpact(const engine::Component& asker);
void heavyImpact(const engine::Component& asker);
// Plays the clip of the object's AudioSource from its start, if it has one.
void playOwnSound(const engine::GameObject& object);

}  // namespace games::squeeze
