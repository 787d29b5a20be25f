#include "platform/audio/audio_components.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_mixer_backend.h"

namespace engine {

void registerAudioComponents() {
    auto& registry = ClassRegistry::global();
    if (!registry.find("AudioSource")) registry.add<AudioSource>("AudioSource");
}

void installAudio(Engine& engine, bool withDevice) {
    if (engine.service<AudioSystem>()) return;
    std::unique_ptr<AudioBackend> backend;
    if (withDevice) {
        // The device opens with the game rather than at the first sound: opening takes tens of
        // milliseconds (45 in a browser), a hitch in the frame of the player's first tap. A
        // browser keeps the sound suspended until the first touch, which the page then unlocks.
        auto mixer = std::make_unique<SdlMixerBackend>();
        mixer->open();
        backend = std::move(mixer);
    } else {
        backend = std::make_unique<NullAudioBackend>();
    }
    engine.addService(std::make_unique<AudioSystem>(engine, std::move(backend)));
    auto& pause = engine.addService(std::make_unique<AudioCoverPause>());
    engine.addSubsystem(&pause, AudioCoverPause::kOrder);
    auto& preparer = engine.addService(std::make_unique<AudioClipPreparer>());
    engine.addSubsystem(&preparer, AudioClipPreparer::kOrder);
    engine.assets().addLoader<AudioClip>([&engine](const std::string& path, Assets& assets, std::string& error) {
        auto clip = std::make_shared<AudioClip>();
        if (!readWavHeader(assets.resolve(path), *clip, error)) return std::shared_ptr<AudioClip>();
        clip->path = path;
        if (auto* audio = engine.service<AudioSystem>()) audio->prepareLater(clip);
        return clip;
    });
}

}  // namespace engine
