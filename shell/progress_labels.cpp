/*
 * Fills the two labels from the settings store at each enabling; a value that changes while they
 * are shown appears at the next enabling.
 */
#include "shell/progress_labels.h"

#include "shell/keys.h"
#include "shell/settings_access.h"

namespace shell {

void ProgressLabels::bind(engine::ClassBinder<ProgressLabels>& b) {
    b.field("coinsText", &ProgressLabels::coinsText)
        .doc("label that shows the coin purse (\"TotalCoins\")")
        .field("levelText", &ProgressLabels::levelText)
        .doc("label that shows the level number (\"Score\")");
}

void ProgressLabels::onEnable() {
    // An unset label is skipped without affecting the other.
    if (coinsText) coinsText->setText("Coins " + std::to_string(readInt(*this, keys::TotalCoins, 0)));
    if (levelText) levelText->setText("Level " + std::to_string(readInt(*this, keys::Score, keys::ScoreFirst)));
}

}  // namespace shell
