#include "games/drawing/gun_selection.h"

#include "platform/core/log.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::drawing {

namespace keys = shell::keys;

void GunSelection::bind(engine::ClassBinder<GunSelection>& b) {
    b.field("GunPrice", &GunSelection::GunPrice)
        .field("Loading", &GunSelection::Loading)
        .field("NotEnoughCoins", &GunSelection::NotEnoughCoins)
        .field("Successfull", &GunSelection::Successfull)
        .field("loadingcircle", &GunSelection::loadingcircle)
        .field("LevelSelection", &GunSelection::LevelSelection)
        .field("CashText", &GunSelection::CashText)
        .field("PriceText", &GunSelection::PriceText)
        .field("GunNumber", &GunSelection::GunNumber)
        .field("loopNum", &GunSelection::loopNum)
        .field("clicked", &GunSelection::clicked)
        .field("Spiros", &GunSelection::Spiros);
    b.op("SelectGun", &GunSelection::SelectGun)
        .op("BuyGun", &GunSelection::BuyGun)
        .op("BuySpiro", &GunSelection::BuySpiro)
        .op("StartGame", &GunSelection::StartGame)
        .op("MainMenu", &GunSelection::MainMenu)
        .op("NoCash", &GunSelection::NoCash);
}

void GunSelection::start() {
    shell::writeInt(*this, keys::gun(0), 1);
    if (CashText) CashText->setText(std::to_string(shell::readInt(*this, keys::Cash, 0)));
    SelectGun(shell::readInt(*this, keys::currentcolor, 0));
}

bool GunSelection::owned(int gunNum) const { return shell::readInt(*this, keys::gun(gunNum), 0) == 1; }

engine::Text* GunSelection::priceLabel(int gunNum) const {
    if (gunNum >= 0 && gunNum < static_cast<int>(PriceText.size()))
        if (engine::Text* label = PriceText[static_cast<size_t>(gunNum)].get()) return label;
    engine::logError("GunSelection on '", gameObject().path(), "': colour ", gunNum, " has no price label (",
                     PriceText.size(), " labels)");
    return nullptr;
}

void GunSelection::SelectGun(int gunNum) {
    GunNumber = gunNum;
    if (engine::Text* label = priceLabel(gunNum)) label->gameObject().setActive(!owned(gunNum));
}

void GunSelection::BuyGun(int gunNum) {
    GunNumber = gunNum;
    if (owned(gunNum)) {
        shell::writeInt(*this, keys::currentcolor, gunNum);
        return;
    }
    const int cash = shell::readInt(*this, keys::Cash, 0);
    if (cash < GunPrice) {
        if (NotEnoughCoins) NotEnoughCoins->setActive(true);
        invoke("NoCash", kNoticeSeconds);
        return;
    }
    shell::writeInt(*this, keys::currentcolor, gunNum);
    shell::writeInt(*this, keys::gun(gunNum), 1);
    shell::writeInt(*this, keys::Cash, cash - GunPrice);
    UpdateAfterPurchase(gunNum);
    if (Successfull) Successfull->setActive(true);
}

void GunSelection::UpdateAfterPurchase(int num) {
    if (CashText) CashText->setText(std::to_string(shell::readInt(*this, keys::Cash, 0)));
    if (engine::Text* label = priceLabel(num))
        if (engine::GameObject* tag = label->gameObject().parent()) tag->setActive(false);
}

void GunSelection::NoCash() {
    if (NotEnoughCoins) NotEnoughCoins->setActive(false);
}

void GunSelection::BuySpiro(int gunNum) {
    if (gunNum < 0 || gunNum >= static_cast<int>(Spiros.size())) {
        engine::logError("GunSelection on '", gameObject().path(), "': there is no spiro ", gunNum, " (", Spiros.size(),
                         " spiros); the choice stays");
        return;
    }
    for (const auto& spiro : Spiros)
        if (spiro) spiro->setActive(false);
    if (const auto& chosen = Spiros[static_cast<size_t>(gunNum)]) chosen->setActive(true);
    shell::writeInt(*this, keys::currentspiro, gunNum);
}

void GunSelection::StartGame() {
    if (Loading) Loading->setActive(true);
}

void GunSelection::MainMenu() { engine().scenes().load(shell::scenes::kStartIndex); }

}  // namespace games::drawing
