/*
 * Checks how a list of network interfaces is reduced to one reachability value, and what can
 * replace that value. The first test needs no machine state, as it passes hand-made lists to
 * classifyInterfaces. The others call currentReachability, which asks the setter first, then the
 * environment variable, then the real interfaces.
 */
#include "platform/services/reachability.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/core/log.h"

namespace engine {
namespace {

using R = NetworkReachability;

TEST(Reachability, ClassifiesInterfaces) {
    // The three flags are up, loopback and has an address: ethDown clears the first, ethLinkOnly
    // the last. The mobile entries carry the same flags as eth, so only the name tells them apart.
    const NetworkInterface lo{"lo", true, true, true};
    const NetworkInterface eth{"eth0", true, false, true};
    const NetworkInterface ethDown{"eth0", false, false, true};
    const NetworkInterface ethLinkOnly{"eth0", true, false, false};  // e.g. its AF_PACKET entry
    const NetworkInterface wwan{"wwan0", true, false, true};
    const NetworkInterface ppp{"ppp0", true, false, true};
    const NetworkInterface rmnet{"rmnet_data0", true, false, true};
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        R expected;
    };
    // A local network wins over a carrier even when it is listed after it, as in the last case.
    const std::vector<Case> cases = {
        {"nothing", {}, R::NotReachable},
        {"loopback only", {lo}, R::NotReachable},
        {"ethernet", {lo, eth}, R::ViaLocalAreaNetwork},
        {"ethernet down", {lo, ethDown}, R::NotReachable},
        {"ethernet without an address", {ethLinkOnly}, R::NotReachable},
        {"mobile modem", {lo, wwan}, R::ViaCarrierDataNetwork},
        {"point to point", {ppp}, R::ViaCarrierDataNetwork},
        {"phone data", {rmnet}, R::ViaCarrierDataNetwork},
        {"carrier and lan", {wwan, eth}, R::ViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyInterfaces(c.interfaces), c.expected) << c.what;
    }
}

class ReachabilityOverride : public ::testing::Test {
protected:
    // Both settings belong to the whole process and would otherwise leak into the next test.
    void TearDown() override {
        setReachabilityOverride(std::nullopt);
        unsetenv("FIDGETBOX_NETWORK");
    }
};

TEST_F(ReachabilityOverride, EnvironmentAndSetterReplaceTheInterfaces) {
    for (R r : {R::NotReachable, R::ViaCarrierDataNetwork, R::ViaLocalAreaNetwork}) {
        // The final 1 makes setenv replace the value of the round before. Each name has to be
        // understood when it is read back.
        setenv("FIDGETBOX_NETWORK", reachabilityName(r), 1);
        EXPECT_EQ(currentReachability(), r) << reachabilityName(r);
    }
    setenv("FIDGETBOX_NETWORK", "lan", 1);
    setReachabilityOverride(R::NotReachable);
    EXPECT_EQ(currentReachability(), R::NotReachable) << "the setter wins over the environment";
    // The variable still says "lan", so clearing the setter brings it back into force.
    setReachabilityOverride(std::nullopt);
    EXPECT_EQ(currentReachability(), R::ViaLocalAreaNetwork);
}

TEST_F(ReachabilityOverride, UnknownEnvironmentValueFallsBackToTheInterfaces) {
    unsetenv("FIDGETBOX_NETWORK");
    // The answer depends on the machine running the test, so it is recorded here instead of being
    // expected as a fixed value.
    R fromInterfaces = currentReachability();
    setenv("FIDGETBOX_NETWORK", "wifi", 1);
    LogCapture log;
    EXPECT_EQ(currentReachability(), fromInterfaces);
    EXPECT_TRUE(log.contains("FIDGETBOX_NETWORK=wifi", LogLevel::Warning));
    // Names are matched by case: "lan" is accepted above, "LAN" is not.
    EXPECT_EQ(parseReachability("LAN"), std::nullopt);
}

}  // namespace
}  // namespace engine
