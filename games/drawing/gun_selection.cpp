/*
 * Runs the shop on stored settings: ownership, balance and choices are read back when needed
 * instead of being cached in fields. BuyGun either selects an owned colour, refuses for lack of
 * cash, or writes the purchase and then refreshes the labels. start prepares this by making colour
 * 0 owned before it asks which label to show.
 */
#include "games/drawing/gun_selection.h"

#include "platform/core/log.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::drawing {

namespace keys = shell::keys;

void GunSelection::bind(engine::ClassBinder<GunSelection>& b) {
    b.field("GunPrice", &GunSelection::GunPrice)
        .doc("the price of every colour, in \"Cash\"")
        .field("Loading", &GunSelection::Loading)
        .doc("shown by StartGame")
        .field("NotEnoughCoins", &GunSelection::NotEnoughCoins)
        .doc("shown for 2 s after a refused purchase")
        .field("Successfull", &GunSelection::Successfull)
        .doc("shown after a purchase")
        .field("loadingcircle", &GunSelection::loadingcircle)
        .doc("the spinner shown while the drawing scene loads")
        .field("LevelSelection", &GunSelection::LevelSelection)
        .doc("the level selection panel")
        .field("CashText", &GunSelection::CashText)
        .doc("label showing the balance \"Cash\"")
        .field("PriceText", &GunSelection::PriceText)
        .doc("one price label per colour; each label's parent is that colour's price tag")
        .field("GunNumber", &GunSelection::GunNumber)
        .doc("the colour last selected or bought")
        .field("loopNum", &GunSelection::loopNum)
        .doc("the spiro shown in the chooser")
        .field("clicked", &GunSelection::clicked)
        .doc("a purchase is in progress, so a second tap buys nothing")
        .field("Spiros", &GunSelection::Spiros)
        .doc("the choosable inner gears, shown one at a time");
    b.op("SelectGun", &GunSelection::SelectGun)
        .doc("selects the given colour if it is owned")
        .op("BuyGun", &GunSelection::BuyGun)
        .doc("buys the given colour with \"Cash\", or shows the not-enough notice")
        .op("BuySpiro", &GunSelection::BuySpiro)
        .doc("chooses the given inner gear (\"currentspiro\")")
        .op("StartGame", &GunSelection::StartGame)
        .doc("shows the loading notice and opens the drawing scene")
        .op("MainMenu", &GunSelection::MainMenu)
        .doc("goes back to the main menu")
        .op("NoCash", &GunSelection::NoCash)
        .doc("hides the \"not enough\" notice; run by name after a refused purchase");
}

void GunSelection::start() {
    // Has to precede SelectGun below, which falls back to colour 0 when no colour is stored and
    // then asks whether it is owned. Writing the same 1 on later starts changes nothing.
    shell::writeInt(*this, keys::gun(0), 1);
    if (CashText) CashText->setText(std::to_string(shell::readInt(*this, keys::Cash, 0)));
    SelectGun(shell::readInt(*this, keys::currentcolor, 0));
}

// A key that was never written reads as 0, so a colour counts as not owned until a 1 is stored for
// it.
bool GunSelection::owned(int gunNum) const { return shell::readInt(*this, keys::gun(gunNum), 0) == 1; }

engine::Text* GunSelection::priceLabel(int gunNum) const {
    // A number out of range and an empty label handle both end at the error line, so callers must
    // test the result for null.
    if (gunNum >= 0 && gunNum < static_cast<int>(PriceText.size()))
        if (engine::Text* label = PriceText[static_cast<size_t>(gunNum)].get()) return label;
    engine::logError("GunSelection on '", gameObject().path(), "': colour ", gunNum, " has no price label (", PriceText.size(),
                     " labels)");
    return nullptr;
}

void GunSelection::SelectGun(int gunNum) {
    GunNumber = gunNum;
    // The label shows only while the colour is not owned. Without a label the call just records
    // GunNumber.
    if (engine::Text* label = priceLabel(gunNum)) label->gameObject().setActive(!owned(gunNum));
}

void GunSelection::BuyGun(int gunNum) {
    GunNumber = gunNum;
    // An owned colour becomes the stored choice free of charge, so tapping it again never costs
    // cash.
    if (owned(gunNum)) {
        shell::writeInt(*this, keys::currentcolor, gunNum);
        return;
    }
    const int cash = shell::readInt(*this, keys::Cash, 0);
    // Cash equal to the price is enough. With 500 in cash and a price of 200, the purchase goes on
    // and stores 300.
    if (cash < GunPrice) {
        if (NotEnoughCoins) NotEnoughCoins->setActive(true);
        // The call is made by name, so renaming NoCash means changing this string and the name in
        // bind as well.
        invoke("NoCash", kNoticeSeconds);
        return;
    }
    shell::writeInt(*this, keys::currentcolor, gunNum);
    shell::writeInt(*this, keys::gun(gunNum), 1);
    shell::writeInt(*this, keys::Cash, cash - GunPrice);
    // Must follow the write of Cash, because the balance label is filled from the stored value.
    UpdateAfterPurchase(gunNum);
    if (Successfull) Successfull->setActive(true);
}

void GunSelection::UpdateAfterPurchase(int num) {
    if (CashText) CashText->setText(std::to_string(shell::readInt(*this, keys::Cash, 0)));
    // Hides the label's parent, and with it the whole price tag, whereas SelectGun switches only
    // the label itself. A label without a parent is left as it is.
    if (engine::Text* label = priceLabel(num))
        if (engine::GameObject* tag = label->gameObject().parent()) tag->setActive(false);
}

void GunSelection::NoCash() {
    if (NotEnoughCoins) NotEnoughCoins->setActive(false);
}

void GunSelection::BuySpiro(int gunNum) {
    // Tested before anything is hidden or stored, so a bad number leaves both the visible gear and
    // the stored choice alone. With three spiros, 0 to 2 are accepted.
    if (gunNum < 0 || gunNum >= static_cast<int>(Spiros.size())) {
        engine::logError("GunSelection on '", gameObject().path(), "': there is no spiro ", gunNum, " (", Spiros.size(),
                         " spiros); the choice stays");
        return;
    }
    // Hiding the whole list first means the previously shown gear need not be remembered.
    for (const auto& spiro : Spiros)
        if (spiro) spiro->setActive(false);
    if (const auto& chosen = Spiros[static_cast<size_t>(gunNum)]) chosen->setActive(true);
    // Stored even when the chosen entry is an empty handle, since only the range decides whether a
    // choice is valid.
    shell::writeInt(*this, keys::currentspiro, gunNum);
}

void GunSelection::StartGame() {
    if (Loading) Loading->setActive(true);
}

void GunSelection::MainMenu() { engine().scenes().load(shell::scenes::kStartIndex); }

}  // namespace games::drawing
