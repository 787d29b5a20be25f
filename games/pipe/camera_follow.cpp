/*
 * Measures the offset once in awake, replacing any value set before, and applies it in each
 * lateUpdate. A target at z 10 and a follower at z 14 give -4, so the follower then stands at z 6.
 */
#include "games/pipe/camera_follow.h"

#include "games/pipe/game_manager_pipe.h"
#include "platform/core/log.h"

namespace games::pipe {

void CameraFollow::bind(engine::ClassBinder<CameraFollow>& b) {
    b.field("target", &CameraFollow::target)
        .doc("the object the camera follows")
        .field("offset", &CameraFollow::offset)
        .unit("metres")
        .doc("camera position minus the target's");
}

void CameraFollow::awake() {
    if (!target) {
        engine::logError("[CameraFollow] Target not assigned!");
        // Keeps lateUpdate from running with an offset that was never measured.
        setEnabled(false);
        return;
    }
    offset = target->transform().position() - transform().position();
}

void CameraFollow::lateUpdate() {
    auto* manager = GameManagerPipe::Instance();
    // Without a manager the following simply goes on.
    if (manager && manager->CurrentGameState() == GameState::GameOver) return;
    if (target) transform().setPosition(target->transform().position() + offset);
}

}  // namespace games::pipe
