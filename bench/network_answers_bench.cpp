// What a network answer costs the frame. A running menu with the promotion receives, from a
// loopback server, one of the answers that used to stall it: an ordinary 432x768 page picture
// (JPEG and PNG), a 4096x4096 picture of 72 KB (within the old size limit, refused now) and a
// 1 MiB feed. Each iteration opens a fresh game and steps it until the answer is in hand; its
// time is the main thread's work in the longest frame of that run (thread CPU time, so that a
// busy machine preempting the thread does not count as work), and worst_frame_ms is the worst
// such frame of all runs; worst_wall_ms is the same by the clock on the wall. "none" is the same
// menu whose answers never come, for the floor.
//
// The worker's share (decoding, parsing) is measured apart: it runs beside the frame loop.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ads/promo_feed.h"
#include "ads/promo_picture.h"
#include "platform/core/log.h"
#include "tests/ads/feed_world.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_png.h"

namespace {

using ads::test::gameData;
using ads::test::section;
using testing_support::TestJpeg;
using testing_support::TestPng;

// A picture with detail, so that it compresses like a real one.
std::vector<std::uint8_t> photoRgb(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
    unsigned noise = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
            noise = noise * 1103515245u + 12345u;
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>((x ^ y) + (noise >> 28));
            if (channels == 4) p[3] = 255;
        }
    return pixels;
}

std::string pagePictureJpeg() { return TestJpeg::encode(432, 768, photoRgb(432, 768, 3), 85); }
std::string pagePicturePng() { return TestPng::encode(432, 768, 6, photoRgb(432, 768, 4)); }
std::string giantPicture() { return TestJpeg::grey(4096, 4096, 128, 50); }

// A feed of 1 MiB: the three sections and, around them, what a careless publisher leaves in.
std::string bigFeed(const std::string& picture) {
    const std::string store = "https://store.example/app/";
    std::string feed = "<GameData>\n";
    feed += section("moregames", {{"mgImgLink1", picture}, {"mgLinkto1", store + "1"}});
    feed += section("iconpromo", {{"iconimg1", picture}, {"iconLinkto1", store + "i1"}});
    for (int i = 0; feed.size() < 1024 * 1024 - 200; ++i)
        feed += "  <note id=\"" + std::to_string(i) + "\" text=\"an entry the game does not read, kept for the record\"/>\n";
    return feed + "</GameData>\n";
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum class Answer { None, PagePictureJpeg, PagePicturePng, GiantPicture, BigFeed };

const std::string& bytesOf(Answer answer) {
    static const std::string jpeg = pagePictureJpeg(), png = pagePicturePng(), giant = giantPicture();
    return answer == Answer::PagePictureJpeg ? jpeg : answer == Answer::PagePicturePng ? png : giant;
}

void BM_LongestFrameOnAnswer(benchmark::State& state) {
    const auto answer = static_cast<Answer>(state.range(0));
    engine::setLogLevel(engine::LogLevel::Error);
    double worst = 0, worstWall = 0;
    for (auto _ : state) {
        ads::test::FeedWorld f;
        std::string picture = answer == Answer::None ? f.server.url("/silent") : f.server.url("/picture");
        if (answer == Answer::BigFeed) picture = f.picture("/small.png");
        else if (answer != Answer::None) f.server.put("/picture", bytesOf(answer));
        const std::string feed =
            answer == Answer::BigFeed
                ? bigFeed(picture)
                : gameData(section("moregames", {{"mgImgLink1", picture}, {"mgLinkto1", "https://store.example/app/1"}}));
        f.open(feed);
        engine::LogCapture log;
        double longest = 0, longestWall = 0;
        auto arrived = [&] {
            auto& m = f.manager();
            if (answer == Answer::None) return m.MgImgLinkList.size() == 1;  // the feed is in; the picture never comes
            if (answer == Answer::GiantPicture) return log.contains("not used");
            return !m.MgImgList.empty() && m.MgImgList[0] != nullptr;
        };
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int after = 0;
        // Until the answer is in, and 30 frames more (whatever the answer leaves for later).
        while (after < 30 && std::chrono::steady_clock::now() < end) {
            auto start = std::chrono::steady_clock::now();
            double startCpu = threadSeconds();
            f.world.frames(1);
            longest = std::max(longest, threadSeconds() - startCpu);
            longestWall = std::max(longestWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (after > 0 || arrived()) ++after;
            else std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!arrived()) state.SkipWithError("the answer did not arrive");
        state.SetIterationTime(longest);
        worst = std::max(worst, longest);
        worstWall = std::max(worstWall, longestWall);
    }
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["worst_wall_ms"] = worstWall * 1000;
    if (answer != Answer::None && answer != Answer::BigFeed)
        state.counters["answer_bytes"] = static_cast<double>(bytesOf(answer).size());
}
BENCHMARK(BM_LongestFrameOnAnswer)
    ->ArgName("answer")
    ->DenseRange(0, 4)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The worker's share of the same answers: decoding the pictures (for the 432x768 page box) and
// reading the feed.
void BM_WorkerDecode(benchmark::State& state) {
    const auto answer = static_cast<Answer>(state.range(0));
    const std::string feed = answer == Answer::BigFeed ? bigFeed("https://cdn.example/p.png") : std::string();
    std::string error;
    for (auto _ : state) {
        if (answer == Answer::BigFeed) benchmark::DoNotOptimize(ads::readPromoFeed(feed));
        else benchmark::DoNotOptimize(ads::makePromoSprite(bytesOf(answer), {432, 768}, error));
    }
    if (answer == Answer::BigFeed) state.counters["answer_bytes"] = static_cast<double>(feed.size());
}
BENCHMARK(BM_WorkerDecode)->ArgName("answer")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
