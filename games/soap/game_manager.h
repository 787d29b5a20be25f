#pragma once
// Finds the level's soap, knife and ground when the level opens, holds the end effects, and asks
// for the banner advert on the first frame.

#include "platform/core/engine.h"

namespace games::soap {

class Soap;
class Knife;
class Ground;
class MainObjectsoapcutting;

class GameManagersoapcutting : public engine::Component {
public:
    static engine::Handle<GameManagersoapcutting> instance;

    engine::Handle<Soap> soap;                         // found by type at creation
    engine::Handle<Knife> knife;                       // found by type at creation
    engine::Handle<Ground> ground;                     // found by type at creation
    engine::Handle<MainObjectsoapcutting> mainObject;  // scene data only
    engine::Handle<engine::GameObject> endEffects;     // switched on by the completion sequence

    static void bind(engine::ClassBinder<GameManagersoapcutting>& b);
    void awake() override;
    void start() override;
};

}  // namespace games::soap
