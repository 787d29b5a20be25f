#pragma once
// The spiro shop: pencil colours are bought with the shop's own balance "Cash" and one of the
// inner gears ("spiros") is chosen. Colour 0 is owned from the shop's first start on. Owned
// colours, the balance and the chosen spiro are stored, so they hold across scenes and runs.

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace games::drawing {

class GunSelection : public engine::Component {
public:
    int GunPrice = 0;                                   // the price of every colour, in "Cash"
    engine::Handle<engine::GameObject> Loading;         // shown by StartGame
    engine::Handle<engine::GameObject> NotEnoughCoins;  // shown for 2 s after a refused purchase
    engine::Handle<engine::GameObject> Successfull;     // shown after a purchase
    engine::Handle<engine::GameObject> loadingcircle;
    engine::Handle<engine::GameObject> LevelSelection;
    engine::Handle<engine::Text> CashText;
    // One price label per colour; each label's parent is that colour's price tag.
    std::vector<engine::Handle<engine::Text>> PriceText;
    int GunNumber = 0;  // the colour last selected or bought
    int loopNum = 0;
    bool clicked = false;
    std::vector<engine::Handle<engine::GameObject>> Spiros;  // the choosable inner gears, shown one at a time

    static constexpr float kNoticeSeconds = 2.0f;

    static void bind(engine::ClassBinder<GunSelection>& b);
    void start() override;

    void SelectGun(int gunNum);
    void BuyGun(int gunNum);
    void BuySpiro(int gunNum);
    void StartGame();
    void MainMenu();
    // Hides the "not enough" notice; run by name after a refused purchase.
    void NoCash();

private:
    void UpdateAfterPurchase(int num);
    bool owned(int gunNum) const;
    // The price label of a colour, or null (with an error line) when the scene has none.
    engine::Text* priceLabel(int gunNum) const;
};

}  // namespace games::drawing
