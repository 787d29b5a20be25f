// Clips from WAV headers, sources playing for exactly their clip's length on the game clock,
// the mute switch, and the SDL_mixer backend falling silent without a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_components.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/temp_content.h"

using namespace engine;
using testing_support::TempContent;

namespace {

// Remembers what was asked of it and lets the clock decide what plays.
class RecordingBackend final : public AudioBackend {
public:
    // One line of the backend's history. Entries without a voice or a volume of their own, such as
    // "mute" and "prepare", carry 0 there.
    struct Call {
        std::string what;
        VoiceId voice;
        float volume;
    };
    // Points into the fixture, so the history can be read while the audio system owns the backend,
    // and stays readable after the backend is gone.
    std::vector<Call>* calls;
    explicit RecordingBackend(std::vector<Call>* out) : calls(out) {}
    // Hands out a fresh id on each call and records it before returning, so calls.back() right
    // after a play is that play.
    VoiceId play(const AudioClip& clip, float volume, bool) override {
        calls->push_back({"play " + clip.path, next_, volume});
        return next_++;
    }
    void stop(VoiceId v) override { calls->push_back({"stop", v, 0}); }
    void pause(VoiceId v) override { calls->push_back({"pause", v, 0}); }
    void resume(VoiceId v) override { calls->push_back({"resume", v, 0}); }
    void setVolume(VoiceId v, float volume) override { calls->push_back({"volume", v, volume}); }
    void setMuted(bool m) override { calls->push_back({m ? "mute" : "unmute", 0, 0}); }
    void prepare(const AudioClip& clip) override { calls->push_back({"prepare " + clip.path, 0, 0}); }
    // An empty answer means the backend cannot tell, which leaves it to the source's own clock to
    // decide when a clip has ended. That makes the tests exact to the frame.
    std::optional<bool> sounding(VoiceId) const override { return std::nullopt; }

private:
    // Starts at 1 because 0 stands for no voice, the value SdlMixerBackend::play returns when
    // nothing can sound.
    VoiceId next_ = 1;
};

// Constant samples are enough, as the tests look at lengths and not at what is heard. The count is
// seconds times rate: 0.5 s at 22050 gives 11025.
std::vector<float> tone(float seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.25f);
}

// Members are destroyed from the last to the first, so the engine goes before the recorded calls
// and the temporary content it uses.
struct AudioTest : ::testing::Test {
    TempContent content;
    std::vector<RecordingBackend::Call> calls;  // outlives the engine, whose sources stop on the way out
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        registerAudioComponents();
        writeClip("sounds/half.wav", 0.5f);
        writeClip("sounds/tick.wav", 0.1f);
        EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<Engine>(config);
        // Passing false leaves the sound device out. The service added next takes the place of the
        // one installed here, so sources created later talk to the recording backend.
        installAudio(*engine, false);
        // The same service, with a backend that records.
        engine->addService(std::make_unique<AudioSystem>(*engine, std::make_unique<RecordingBackend>(&calls)));
    }
    // TempContent takes a path relative to its root, while writeWav needs the full one. The empty
    // file written first is then overwritten with the real sound.
    void writeClip(const std::string& path, float seconds) {
        content.write(path, "");
        std::string error;
        ASSERT_TRUE(writeWav(content.root() + "/" + path, tone(seconds, 22050), 22050, error)) << error;
    }
    std::shared_ptr<AudioClip> clip(const std::string& path) {
        std::string error;
        auto c = engine->assets().load<AudioClip>(path, error);
        // An EXPECT and not an ASSERT, since gtest's fatal checks cannot be used in a function
        // that returns a value. A failed load hands back null with its reason in the test output.
        EXPECT_TRUE(c) << error;
        return c;
    }
    // The clip is assigned after addComponent has returned, so tests start the sound themselves
    // with play().
    AudioSource* source() {
        auto* s = engine->createObject("speaker")->addComponent<AudioSource>();
        s->clip = clip("sounds/half.wav");
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(AudioTest, ClipsKnowTheirLengthFromTheHeader) {
    auto c = clip("sounds/half.wav");
    EXPECT_EQ(c->sampleRate, 22050);
    EXPECT_EQ(c->channels, 1);
    // 11025 frames at 22050 a second make the half second that the timing tests below rely on.
    EXPECT_EQ(c->frames, 11025);
    EXPECT_FLOAT_EQ(c->length(), 0.5f);
}

// A sound file is built once and then spoiled in different ways by byte position. This relies on
// the plain layout: format code at byte 20, format chunk ending at 36, data size at 40.
TEST_F(AudioTest, DamagedWavFilesAreRefusedWithTheReason) {
    std::string good;
    {
        std::string error;
        std::string path = content.root() + "/good.wav";
        ASSERT_TRUE(writeWav(path, tone(0.1f, 8000), 8000, error));
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string compressed = good;
    compressed[20] = 2;  // ADPCM
    // The first 36 bytes hold the RIFF header and the whole format chunk but stop right before the
    // data chunk.
    std::string noData = good.substr(0, 36);
    std::string oversized = good;
    // Three bytes of 0xFF in the little-endian size field claim 16777215 bytes, far more than the
    // 800 samples in the file.
    oversized[40] = oversized[41] = oversized[42] = static_cast<char>(0xFF);  // data size never filled in
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Cutting at 24 keeps only the first four bytes of the format chunk's body, so the chunk is
    // there but too short to read.
    const Case cases[] = {
        {"text.wav", "hello, not a sound", "is not a WAV file"},
        {"short-fmt.wav", good.substr(0, 24), "damaged format chunk"},
        {"adpcm.wav", compressed, "compressed WAV (format 2)"},
        {"nodata.wav", noData, "no sound data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(content.root() + "/" + c.name, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_EQ(engine->assets().load<AudioClip>(c.name, error), nullptr);
        // Only part of the message is matched, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Unlike the cases above this file must load: the length is worked out from the bytes present,
    // 800 samples at 8000 a second, or 0.1 s.
    std::ofstream(content.root() + "/oversized.wav", std::ios::binary) << oversized;
    EXPECT_FLOAT_EQ(clip("oversized.wav")->length(), 0.1f) << "the data that is there counts";
}

TEST_F(AudioTest, PlayingUntilTheClipLengthPasses) {
    AudioSource* s = source();
    s->play();
    // Half a second is 30 frames. The source still plays after 29 and ends on the 30th, with no
    // frame of grace.
    frames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-4f);
    frames(1);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->play();
    frames(200);
    EXPECT_TRUE(s->isPlaying());
    // 200 frames are 3.333 s. Taking out six whole rounds of 0.5 s leaves a place of 0.333 s in
    // the clip, since a looping source's time wraps.
    EXPECT_NEAR(s->time(), std::fmod(200 / 60.0f, 0.5f), 1e-3f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlaceAndGameTimeScaleDoesNotStopSound) {
    AudioSource* s = source();
    s->play();
    frames(15);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    frames(60);
    // The 15 frames before the pause give 0.25 s, and the 60 paused ones add nothing.
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    s->unPause();
    // With the time scale at 0, the remaining 15 frames still finish the clip, so sources must
    // count unscaled time.
    engine->time().timeScale = 0;  // a paused game still hears its sounds end
    frames(14);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    AudioSource* s = source();
    s->play();
    // The one-shot gets a voice of its own beside the clip. Its second argument sets how loud it
    // is, and the backend receives the resulting volume directly.
    s->playOneShot(clip("sounds/tick.wav"), 0.5f);
    EXPECT_EQ(calls.back().what, "play sounds/tick.wav");
    EXPECT_FLOAT_EQ(calls.back().volume, 0.5f);
    // 30 frames end the half-second clip, and the six-frame tick has run out long before.
    frames(30);
    EXPECT_FALSE(s->isPlaying());
    s->playOneShot(clip("sounds/tick.wav"));
    EXPECT_TRUE(s->isPlaying()) << "a one-shot alone counts as playing";
    frames(6);
    EXPECT_FALSE(s->isPlaying());

    s->play();
    s->playOneShot(clip("sounds/tick.wav"));
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying()) << "hiding the object stops everything it plays";
    // Two voices were sounding, the clip and the one-shot, so each must get a stop of its own as
    // the last two calls.
    EXPECT_EQ(calls[calls.size() - 2].what, "stop");
    EXPECT_EQ(calls.back().what, "stop");
}

TEST_F(AudioTest, MuteSilencesEverySourceAndTheSourceItself) {
    auto* audio = engine->service<AudioSystem>();
    AudioSource* s = source();
    audio->setMuted(true);
    EXPECT_EQ(calls.back().what, "mute");
    s->play();
    // The play still reaches the backend, only at volume 0, so the sound has a voice to bring back
    // when the mute is lifted.
    EXPECT_EQ(calls.back().volume, 0) << "sources played while muted start silent";
    EXPECT_TRUE(s->isPlaying()) << "muted sounds still run their course";
    audio->setMuted(false);
    s->setVolume(0.8f);
    EXPECT_FLOAT_EQ(calls.back().volume, 0.8f);
    // The source's own mute works apart from the system's switch: sound is on again globally, yet
    // this source sends 0.
    s->setMute(true);
    EXPECT_EQ(calls.back().volume, 0);
}

TEST_F(AudioTest, SceneFilesLoadClipsAndPlayOnAwake) {
    content.write("a.scene", R"(
object "Music" { AudioSource { clip = "sounds/half.wav"  loop = true  volume = 0.3 } }
object "Quiet" { AudioSource { clip = "sounds/tick.wav"  playOnAwake = false  mute = true } }
)");
    content.write("build.list", "A = a.scene\n");
    // The list maps the scene name "A" to its file. What comes back is a list of problems, so
    // empty means success.
    ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
    ASSERT_TRUE(engine->scenes().openNow("A"));
    auto* music = engine->find("Music")->getComponent<AudioSource>();
    auto* quiet = engine->find("Quiet")->getComponent<AudioSource>();
    // Music starts as part of opening the scene, before any frame has run. Its file never mentions
    // playOnAwake, so that is on by default.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(quiet->mute());
    // The operation takes a content path and loads the clip itself. Quiet counts as playing
    // although it is muted.
    callOperation(*quiet, "PlayOneShot", std::string("sounds/tick.wav"));
    EXPECT_TRUE(quiet->isPlaying());
    LogCapture log;
    // A missing file gives a warning in the log and no sound; the call does not stop the game.
    callOperation(*quiet, "PlayOneShot", std::string("sounds/none.wav"));
    EXPECT_TRUE(log.contains("cannot open", LogLevel::Warning));
}

// Decoding waits for the end of a frame and takes one clip per frame; a clip nobody holds any
// more is not decoded at all.
TEST_F(AudioTest, LoadedClipsAreDecodedAfterTheFrameOneAtATime) {
    // Loading is enough to put a clip in the queue for decoding. These locals keep both clips held
    // until the end of the test, so neither is skipped.
    auto half = clip("sounds/half.wav");
    auto tick = clip("sounds/tick.wav");
    auto& audio = *engine->service<AudioSystem>();
    auto dropped = std::make_shared<AudioClip>();
    dropped->path = "sounds/dropped.wav";
    audio.prepareLater(dropped);
    // Drops the only owner while the clip is still queued. The queue must not keep it alive, and
    // its name must not turn up among the prepared ones.
    dropped.reset();
    frames(2);
    // Picks the prepare calls out of the shared history, in the order they were made.
    auto prepared = [&] {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.what.starts_with("prepare")) out.push_back(c.what);
        return out;
    };
    EXPECT_TRUE(prepared().empty()) << "nothing is decoded inside a frame";
    engine->deliverOutput();
    EXPECT_EQ(prepared(), std::vector<std::string>{"prepare sounds/half.wav"});
    // The first of these two calls decodes the tick. The second finds only the dropped clip's turn
    // left and adds nothing.
    engine->deliverOutput();
    engine->deliverOutput();
    EXPECT_EQ(prepared(), (std::vector<std::string>{"prepare sounds/half.wav", "prepare sounds/tick.wav"}));
    // False means that nothing is left to decode.
    EXPECT_FALSE(audio.prepareNext());
}

TEST(SdlMixerBackend, WithoutADeviceTheGameRunsSilent) {
    TempContent content;
    std::string error;
    std::string file = content.root() + "/t.wav";
    ASSERT_TRUE(writeWav(file, tone(0.2f, 22050), 22050, error));
    AudioClip clip;
    ASSERT_TRUE(readWavHeader(file, clip, error));
    {
        // The environment belongs to the whole process and SDL reads it when opening audio, so it
        // is set before the backend exists. An unknown driver name makes the opening fail.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        LogCapture log;
        SdlMixerBackend backend;
        EXPECT_EQ(backend.play(clip, 1, false), 0u);
        EXPECT_EQ(backend.play(clip, 1, false), 0u);
        // Two plays and a single log line: a failed opening is reported once, not for each sound.
        EXPECT_EQ(log.count("the game runs silent"), 1);
        EXPECT_FALSE(backend.sounding(0).has_value()) << "the source's clock decides";
    }
    // SDL's dummy driver opens without hardware, so real voices can be tested on a machine with no
    // sound card. The block above has closed, so the silent backend is already gone.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerBackend backend;
    VoiceId v = backend.play(clip, 0.5f, false);
    ASSERT_TRUE(backend.deviceOpen());
    ASSERT_NE(v, 0u);
    EXPECT_EQ(backend.sounding(v), true);
    backend.stop(v);
    EXPECT_EQ(backend.sounding(v), false);
    // Pointing the clip at a file that does not exist makes decoding visible through its error
    // line.
    clip.filePath = content.root() + "/missing.wav";
    LogCapture log;
    backend.prepare(clip);
    EXPECT_EQ(log.count("cannot decode"), 1) << "preparing decodes";
    // The failed decode is remembered, so play returns 0 at once without trying the file again or
    // logging a second time.
    EXPECT_EQ(backend.play(clip, 1, false), 0u);
    EXPECT_EQ(log.count("cannot decode"), 1) << "a prepared clip is not decoded again";
}

// The game with a sound device opens it as it starts: the first sound, in the frame of the first
// tap, does not wait the tens of milliseconds an opening takes.
TEST(SdlMixerBackend, TheGameOpensTheDeviceAsItStarts) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine(EngineConfig{FB_CONTENT_DIR});
    installAudio(engine, true);
    // The cast gives null for another kind of backend, so the assertion below also proves that
    // passing true selects the mixer.
    auto* mixer = dynamic_cast<SdlMixerBackend*>(&engine.service<AudioSystem>()->backend());
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->deviceOpen()) << "open before any sound is played";
}

TEST(ShippedSounds, EveryClipTheGamesUseLoads) {
    Engine engine(EngineConfig{FB_CONTENT_DIR});
    installAudio(engine, false);
    for (const char* name : {"click", "collect", "coin", "win", "lose", "pop", "cut", "squeeze"}) {
        std::string error;
        auto clip = engine.assets().load<AudioClip>(std::string("sounds/") + name + ".wav", error);
        ASSERT_TRUE(clip) << error;
        // The bounds catch an empty file or one far too long for a short effect. Loading reads the
        // header, so no sound device is needed.
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name;
    }
}
