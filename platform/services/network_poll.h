#pragma once
// Hands finished downloads to the frame loop: at the end of every frame it polls the
// downloader, then the remote configuration (which reads what the downloader delivered).
// Registered at the downloads' order, 500.

#include "platform/core/engine.h"
#include "platform/services/downloader.h"
#include "platform/services/remote_config.h"

namespace engine {

class NetworkPoll final : public Subsystem {
public:
    static constexpr int kOrder = 500;
    // Either may be null; both must outlive this.
    NetworkPoll(Downloader* downloader, RemoteConfigClient* remoteConfig)
        : downloader_(downloader), remoteConfig_(remoteConfig) {}

    void endFrame(Engine&) override {
        if (downloader_) downloader_->poll();
        if (remoteConfig_) remoteConfig_->poll();
    }

private:
    Downloader* downloader_;
    RemoteConfigClient* remoteConfig_;
};

}  // namespace engine
