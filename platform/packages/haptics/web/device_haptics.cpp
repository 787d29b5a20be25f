// Vibrations through the browser's Vibration API (navigator.vibrate), where the browser has it;
// elsewhere (desktop browsers, iOS) requests do nothing. Browsers only vibrate once the player
// has touched the page, which every request here follows anyway.

#include <emscripten.h>

#include "platform/packages/haptics/device_haptics.h"

namespace engine {

namespace {

EM_JS(void, fb_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") {
        try { navigator.vibrate(milliseconds); } catch (e) {}
    }
});

class VibrationBackend final : public HapticsBackend {
public:
    // A tap is a short tick; a cut or a win a clear buzz.
    static constexpr int kLightMs = 12;
    static constexpr int kHeavyMs = 35;
    void rumble(HapticKind kind) override { fb_vibrate(kind == HapticKind::Heavy ? kHeavyMs : kLightMs); }
};

}  // namespace

std::unique_ptr<HapticsBackend> makeDeviceHaptics() { return std::make_unique<VibrationBackend>(); }

}  // namespace engine
