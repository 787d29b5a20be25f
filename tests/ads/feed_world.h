#pragma once
// A menu scene with the promo manager, the feed reader, a promo page and an icon, fed by a
// loopback server.

#include <string>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/menu_ad_page.h"
#include "ads/show_in_game_icon.h"
#include "tests/ads/ads_world.h"
#include "tests/ads/feed_server.h"
#include "tests/support/test_png.h"

namespace ads::test {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// <element a="..." b="..."/>
inline std::string section(const std::string& element, const Attributes& attributes) {
    std::string out = "  <" + element;
    for (const auto& [name, value] : attributes) out += " " + name + "=\"" + value + "\"";
    return out + "/>\n";
}
inline std::string gameData(const std::string& sections) { return "<GameData>\n" + sections + "</GameData>\n"; }

inline std::string promoScene(bool portrait) {
    return std::string("object \"AdManager\" { AdManager { channelName = Harlow  IsPortrait = ") + (portrait ? "true" : "false") +
           " } }\n"
           "object \"Feed\" { XMLReader { } }\n"
           "object \"PromoPage\" {\n"
           "    MenuAdPage { MenuAdImg = @PromoPage/Picture }\n"
           "    object \"Picture\" { Image { } }\n"
           "}\n"
           "object \"Icon\" { Image { }  SpriteRenderer { }  ShowInGameIcon { } }\n";
}

struct FeedWorld {
    explicit FeedWorld(WorldSettings settings = {}) {
        settings.serverBase = server.url("");
        world.setSettings(settings);
    }
    // Serves `feed` at the Harlow channel's address and opens the promo scene.
    bool open(const std::string& feed, bool portrait = true, const std::string& network = "lan") {
        server.put(feedPath(0), feed);
        world.addScene("Menu", promoScene(portrait));
        return world.open(network);
    }
    // A picture of one colour at `path` on the server; returns its address.
    std::string picture(const std::string& path, uint32_t rgba = 0x3366ccff) {
        server.put(path, testing_support::TestPng::solid(8, 8, rgba));
        return server.url(path);
    }

    AdManager& manager() { return *AdManager::instance.get(); }
    MenuAdPage& page() { return *MenuAdPage::instance.get(); }
    bool pageShown() { return MenuAdPage::instance && page().gameObject().activeSelf(); }
    ShowInGameIcon& icon() { return *world.engine().findObjectOfType<ShowInGameIcon>(true); }
    bool allPresent(const std::vector<PromoSprite>& pictures) {
        if (pictures.empty()) return false;
        for (const auto& p : pictures)
            if (!p) return false;
        return true;
    }

    FeedServer server;
    AdsWorld world;
};

}  // namespace ads::test
