#pragma once
// The full-screen promo page: one promoted game's picture, opened in the store on a tap. It
// starts hidden; a page sequence chooses an entry, shows its picture, waits and then shows the
// page. The sequences are run by whoever starts them (the feed reader, the promo manager),
// because the hidden page cannot run sequences itself.

#include <string>

#include "ads/promo_picture.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace ads {

class MenuAdPage : public engine::Component {
public:
    engine::Handle<engine::UiImage> MenuAdImg;  // shows the picture
    engine::Handle<engine::GameObject> CloseBtn;
    static engine::Handle<MenuAdPage> instance;  // the last page created
    bool portraitloaded = false;                 // the portrait section is complete
    bool iconLoaded = false;                     // set by nothing
    bool LandscapeLoaded = false;                // the landscape section is complete
    std::string url;                             // store page of the entry shown

    static void bind(engine::ClassBinder<MenuAdPage>& b);

    void awake() override;

    // Portrait page (3 s), landscape page (3 s), in-game page (0.2 s).
    engine::Sequence LoadImg();
    engine::Sequence Loadland();
    engine::Sequence ShowAdInGamea();

    void Openad();  // bound to the page's picture button
    void Close();   // bound to CloseBtn

private:
    enum class Source { MoreGames, Landscape };
    engine::Sequence showPage(Source source, float waitSeconds);
};

}  // namespace ads
