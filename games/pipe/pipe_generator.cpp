/*
 * Grows a column of blocks upwards and keeps it short by destroying the oldest. The prop skin is
 * picked in awake, the first blocks are built in start, and after that PlayerControllerPipe calls
 * GenerateBlock as the cutter enters blocks. A block's Pipe::awake calls GetObstacle in turn, and
 * lastYPos carries the spawn height from one such call to the next. SpawnFinish only raises a
 * flag, which the next GenerateBlock acts on.
 */
#include "games/pipe/pipe_generator.h"

#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe_store.h"
#include "games/pipe/skin_choice.h"
#include "platform/input/input.h"
#include "shell/keys.h"

namespace games::pipe {

void PipeGenerator::bind(engine::ClassBinder<PipeGenerator>& b) {
    b.field("maxLength", &PipeGenerator::maxLength)
        .doc("most blocks alive at once")
        .field("startLength", &PipeGenerator::startLength)
        .doc("blocks built on the first frame")
        .field("finishPipe", &PipeGenerator::finishPipe)
        .doc("the last block, which ends the level")
        .field("pipePrefabs", &PipeGenerator::pipePrefabs)
        .doc("pipe block templates, one per size class")
        .field("smallObstacles", &PipeGenerator::smallObstacles)
        .doc("obstacle templates for small blocks")
        .field("mediumObstacles", &PipeGenerator::mediumObstacles)
        .doc("obstacle templates for medium blocks")
        .field("bigObstacles", &PipeGenerator::bigObstacles)
        .doc("obstacle templates for big blocks")
        .field("selectedProp", &PipeGenerator::selectedProp)
        .doc("the chosen skin's prop template")
        .field("lastYPos", &PipeGenerator::lastYPos)
        .unit("metres")
        .doc("local height of the last obstacle spawn point asked about")
        .field("spawnFinish", &PipeGenerator::spawnFinish)
        .doc("the finish block is asked for")
        .field("finishSpawned", &PipeGenerator::finishSpawned)
        .doc("the finish block has been built")
        .field("lastSpawnPoint", &PipeGenerator::lastSpawnPoint)
        .unit("metres")
        .doc("world position of the next block");
    b.op("GenerateBlock", &PipeGenerator::GenerateBlock)
        .doc("builds one more block at the end of the track")
        .op("SpawnFinish", &PipeGenerator::SpawnFinish)
        .doc("asks for the finish block");
}

void PipeGenerator::awake() {
    SingletonPipe::awake();
    const std::string selected = readString(*this, shell::keys::skin_selected, kDefaultSkin);
    // When no skin is returned, selectedProp keeps the template set in the scene.
    if (auto skin = chooseTrackSkin(*this, selected)) selectedProp = skin->pipePrefab;
}

void PipeGenerator::start() {
    for (int i = 0; i < startLength; ++i) GenerateBlock();
}

void PipeGenerator::update() {
    auto* input = service<engine::Input>();
    if (input && input->keyPressed("Space")) GenerateBlock();
}

void PipeGenerator::GenerateBlock() {
    if (finishSpawned) return;
    // Blocks destroyed elsewhere leave the list first, so they neither count towards maxLength nor
    // reach the destroy call below.
    std::erase_if(listOfGeneratedPipes, [](const auto& block) { return block.missing(); });
    // Makes room before building: with maxLength 3 and three blocks alive, 3 + 1 > 3 removes the
    // oldest, at the front. The test for an empty list keeps front() valid when maxLength is 0 or
    // less.
    if (static_cast<int>(listOfGeneratedPipes.size()) + 1 > maxLength && !listOfGeneratedPipes.empty()) {
        engine().destroy(listOfGeneratedPipes.front().get());
        listOfGeneratedPipes.erase(listOfGeneratedPipes.begin());
    }
    const engine::Prefab* blockTemplate = &finishPipe;
    if (spawnFinish) {
        // From here on each call returns at the top, so no second finish block follows.
        finishSpawned = true;
    } else {
        if (pipePrefabs.empty()) {
            engine::logError("[PipeGenerator] no block templates; the track cannot grow");
            return;
        }
        blockTemplate = &pipePrefabs[static_cast<size_t>(engine().random().range(0, static_cast<int>(pipePrefabs.size())))];
    }
    if (engine::GameObject* block =
            engine::instantiate(engine(), *blockTemplate, lastSpawnPoint, engine::Quat::identity(), &gameObject()))
        listOfGeneratedPipes.emplace_back(block);
    // Moves the build position up for the next call: from a start height of 0 and a step of 10,
    // blocks stand at 0, 10, 20 and so on.
    lastSpawnPoint.y += static_cast<float>(pipeLength);
}

engine::Prefab PipeGenerator::GetObstacle(PropType type, float yPos) {
    // A block whose spawn point lies below its origin gets none after one whose point lay
    // above: the two obstacles would stand too close together.
    if (yPos < 0 && lastYPos > 0) {
        // Stored on this path too, so only the first low block goes without: heights 2, -1, -1
        // give an obstacle, none, then an obstacle again.
        lastYPos = yPos;
        return {};
    }
    lastYPos = yPos;
    const std::vector<engine::Prefab>& list = type == PropType::Small    ? smallObstacles
                                              : type == PropType::Medium ? mediumObstacles
                                                                         : bigObstacles;
    // Both front() and the random index below need at least one entry.
    if (list.empty()) return {};
    // Blocks built before the player starts always carry the first obstacle of their class.
    auto* manager = GameManagerPipe::Instance();
    if (!manager || manager->CurrentGameState() != GameState::Game) return list.front();
    return list[static_cast<size_t>(engine().random().range(0, static_cast<int>(list.size())))];
}

}  // namespace games::pipe
