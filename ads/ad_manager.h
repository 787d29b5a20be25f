#pragma once
// The cross-promotion manager: picks the feed address from its channel and holds the promoted
// games' lists that the feed reader fills and the promo pages and icons show. Persistent; the
// first one created stays.

#include <cstdint>

#include "ads/promo_manager.h"

namespace ads {

enum class AdManagerChannelName : std::int32_t { Harlow, Kestrel, Ombrine, Pellucid, Varrow, ios, Tamsin };

class AdManager : public PromoManager {
public:
    using ChannelName = AdManagerChannelName;

    static engine::Handle<AdManager> instance;
    ChannelName channelName = ChannelName::Harlow;

    static void bind(engine::ClassBinder<AdManager>& b);

    void awake() override;
    void start() override;

    // Waits `delay` seconds and ends; it opens nothing.
    engine::Sequence LoadNextScene(float delay);

protected:
    int channelValue() const override { return static_cast<int>(channelName); }
};

}  // namespace ads

namespace engine {
template <>
struct EnumNames<ads::AdManagerChannelName> {
    using E = ads::AdManagerChannelName;
    static constexpr std::pair<const char*, E> values[] = {
        {"Harlow", E::Harlow}, {"Kestrel", E::Kestrel}, {"Ombrine", E::Ombrine}, {"Pellucid", E::Pellucid},
        {"Varrow", E::Varrow}, {"ios", E::ios},         {"Tamsin", E::Tamsin}};
};
}  // namespace engine
