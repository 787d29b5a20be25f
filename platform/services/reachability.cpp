/*
 * Answers whether the machine is offline, on carrier data or on a local network.
 * currentReachability takes a forced state if there is one, and otherwise classifies what
 * listInterfaces reports. That function has a browser and a native version, both producing the
 * same NetworkInterface records, so the classification is shared. Nothing is cached: each call
 * looks again.
 */
#include "platform/services/reachability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <cstdlib>

#include "platform/core/log.h"

namespace engine {
namespace {

// The one switch tests and the command line use to pretend a network state.
std::optional<NetworkReachability> g_override;

// compare clips to the text's length, so a text shorter than the prefix simply does not match.
bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool isCarrierName(const std::string& name) {
    return startsWith(name, "wwan") || startsWith(name, "ppp") || startsWith(name, "rmnet");
}

#if defined(__EMSCRIPTEN__)
// 0: offline, 1: a cellular connection, 2: any other (the Network Information API tells the
// kind where the browser has it). The block is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, fb_browser_connection, (), {
    if (typeof navigator === "undefined" || navigator.onLine === false) return 0;
    const c = navigator.connection;
    return c && c.type === "cellular" ? 1 : 2;
});
// clang-format on

// The browser's view, as one interface: it shows no real ones to a page.
std::vector<NetworkInterface> listInterfaces() {
    const int connection = fb_browser_connection();
    if (connection == 0) return {};
    // The "wwan" prefix makes isCarrierName match, while the flags (up, not loopback, has an
    // address) let the entry through classifyInterfaces' filter.
    return {{connection == 1 ? "wwan-browser" : "browser", true, false, true}};
}
#else
std::vector<NetworkInterface> listInterfaces() {
    std::vector<NetworkInterface> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        logWarning("could not list network interfaces; assuming no network");
        // An empty list classifies as NotReachable.
        return found;
    }
    // The list has an entry per address, so one interface can appear several times. The duplicates
    // do no harm, since classifyInterfaces needs just one usable entry.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        NetworkInterface info;
        info.name = entry->ifa_name;
        info.up = (entry->ifa_flags & IFF_UP) != 0;
        info.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr can be null for an interface without an address; it then counts as having no
        // internet address.
        int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        info.hasInternetAddress = family == AF_INET || family == AF_INET6;
        found.push_back(std::move(info));
    }
    freeifaddrs(list);
    return found;
}

#endif

}  // namespace

NetworkReachability classifyInterfaces(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const NetworkInterface& info : interfaces) {
        if (!info.up || info.loopback || !info.hasInternetAddress) continue;
        // One usable non-carrier interface settles the answer, whereas a carrier is only
        // remembered until the list ends. With rmnet0 followed by wlan0, both up with addresses,
        // the result is the local network.
        if (!isCarrierName(info.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

NetworkReachability currentReachability() {
    if (g_override) return *g_override;
    // A variable that is set but empty counts as unset and gives no warning.
    if (const char* forced = std::getenv("FIDGETBOX_NETWORK"); forced && *forced) {
        if (auto parsed = parseReachability(forced)) return *parsed;
        logWarning("FIDGETBOX_NETWORK=", forced, " is not offline, lan or carrier; ignored");
    }
    return classifyInterfaces(listInterfaces());
}

void setReachabilityOverride(std::optional<NetworkReachability> reachability) { g_override = reachability; }

const char* reachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "offline";
        case NetworkReachability::ViaCarrierDataNetwork: return "carrier";
        case NetworkReachability::ViaLocalAreaNetwork: return "lan";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

std::optional<NetworkReachability> parseReachability(std::string_view name) {
    // Comparing against reachabilityName keeps parsing and naming in step. The match is exact, so
    // "LAN" gives nullopt; a new enumerator must be added to this list to be parsed.
    for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrierDataNetwork,
                   NetworkReachability::ViaLocalAreaNetwork}) {
        if (name == reachabilityName(r)) return r;
    }
    return std::nullopt;
}

}  // namespace engine
