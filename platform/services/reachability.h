#pragma once
// Whether the network can be reached at all, and how, judged from the machine's interfaces.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// What currentReachability() looks at for one interface address.
struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    // Has an IPv4 or IPv6 address.
    bool hasInternetAddress = false;
};

// A local area network wins over carrier data when both are there; loopback never counts.
// Carrier interfaces are those named wwan*, ppp* or rmnet*.
NetworkReachability classifyInterfaces(const std::vector<NetworkInterface>& interfaces);

// In order: the override set below, then FIDGETBOX_NETWORK=offline|lan|carrier, then the interfaces.
NetworkReachability currentReachability();

// For tests and the command line; std::nullopt goes back to the environment and the interfaces.
// Main thread only.
void setReachabilityOverride(std::optional<NetworkReachability> reachability);

// "offline", "carrier", "lan": the words FIDGETBOX_NETWORK takes.
const char* reachabilityName(NetworkReachability reachability);
std::optional<NetworkReachability> parseReachability(std::string_view name);

}  // namespace engine
