#pragma once
// The pipe track, built while the cutter climbs it: blocks one above the other at a fixed
// step, drawn from the block templates; only the newest few stay, and once the finish is
// asked for the next block is the finish block and the track stops growing. It also chooses
// the level's prop skin and hands out obstacles by size class.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/prefab.h"
#include "shell/singleton_pipe.h"

namespace games::pipe {

class PipeGenerator : public shell::SingletonPipe<PipeGenerator> {
public:
    // The size class of a block and of its obstacle.
    enum class PropType : std::int32_t { Small = 0, Medium = 1, Big = 2 };

    int maxLength = 3;    // most blocks alive at once
    int startLength = 3;  // blocks built on the first frame
    engine::Prefab finishPipe;
    std::vector<engine::Prefab> pipePrefabs;
    std::vector<engine::Prefab> smallObstacles;
    std::vector<engine::Prefab> mediumObstacles;
    std::vector<engine::Prefab> bigObstacles;
    engine::Prefab selectedProp;  // the chosen skin's prop template
    int pipeLength = 10;          // the vertical step between blocks; not a scene value
    float lastYPos = 0;           // local height of the last obstacle spawn point asked about
    bool spawnFinish = false;
    bool finishSpawned = false;
    engine::Vec3 lastSpawnPoint;                                           // world position of the next block
    std::vector<engine::Handle<engine::GameObject>> listOfGeneratedPipes;  // oldest first

    static void bind(engine::ClassBinder<PipeGenerator>& b);

    void awake() override;
    void start() override;
    void update() override;

    const engine::Prefab& Prop() const { return selectedProp; }

    void GenerateBlock();
    void SpawnFinish() { spawnFinish = true; }
    // The obstacle a new block of this class carries with its spawn point at local height
    // `yPos`, or an empty prefab for none.
    engine::Prefab GetObstacle(PropType type, float yPos);
};

}  // namespace games::pipe

template <>
struct engine::EnumNames<games::pipe::PipeGenerator::PropType> {
    using PropType = games::pipe::PipeGenerator::PropType;
    static constexpr std::pair<const char*, PropType> values[] = {
        {"Small", PropType::Small},
        {"Medium", PropType::Medium},
        {"Big", PropType::Big},
    };
};
