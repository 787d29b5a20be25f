#pragma once
// Requests an interstitial each time its object is enabled (a panel that carries an advert).

#include "platform/core/engine.h"

namespace ads {

class ShowAdWhenEnabled : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace ads
