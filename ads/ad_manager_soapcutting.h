#pragma once
// The start-up loader: placed in the first scene, it makes itself persistent, waits
// `timetoload` seconds when the network is reachable (not at all when it is not) and then opens
// `NextSceneToload` in the background. It carries the promotion fields too, which nothing reads.

#include <cstdint>
#include <string>

#include "ads/promo_manager.h"

namespace ads {

enum class AdManagersoapcuttingChannelName : std::int32_t { Harlow, Kestrel, Ombrine, Pellucid, Varrow, ios, newxml };

class AdManagersoapcutting : public PromoManager {
public:
    using ChannelName = AdManagersoapcuttingChannelName;

    std::string NextSceneToload;
    float timetoload = 0;
    static engine::Handle<AdManagersoapcutting> instance;
    ChannelName channelName = ChannelName::Harlow;

    static void bind(engine::ClassBinder<AdManagersoapcutting>& b);

    void awake() override;
    void start() override;

    // Waits `delay` seconds, then opens NextSceneToload in the background.
    engine::Sequence LoadNextScene(float delay);

    // The wait is over and the next scene has been asked for (once per run).
    bool nextSceneRequested() const { return nextSceneRequested_; }

protected:
    int channelValue() const override { return static_cast<int>(channelName); }

private:
    bool nextSceneRequested_ = false;
};

}  // namespace ads

namespace engine {
template <>
struct EnumNames<ads::AdManagersoapcuttingChannelName> {
    using E = ads::AdManagersoapcuttingChannelName;
    static constexpr std::pair<const char*, E> values[] = {
        {"Harlow", E::Harlow}, {"Kestrel", E::Kestrel}, {"Ombrine", E::Ombrine}, {"Pellucid", E::Pellucid},
        {"Varrow", E::Varrow}, {"ios", E::ios},         {"newxml", E::newxml}};
};
}  // namespace engine
