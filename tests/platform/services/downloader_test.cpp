/*
 * Runs a Downloader against a local HTTP server and checks results, limits, timing and cancelling.
 * A fetch returns a shared result at once, and that result stays unfinished until poll() or
 * waitAll() completes it or the downloader is destroyed. Each test creates the server before the
 * downloader, so the downloader goes first and no transfer outlives its server. Captured log lines
 * show that failures are also reported as warnings.
 */
#include "platform/services/downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/core/log.h"
#include "platform/services/web_address.h"
#include "tests/platform/services/loopback_server.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One row of the outcome table. The address is a function because the server's port is known only
// once it is running.
struct OutcomeCase {
    const char* what;
    std::function<std::string(const test::LoopbackServer&)> address;
    std::function<void(DownloadRequest&)> tweak;
    bool ok;
    long status;
    std::string body;
    std::string error;  // must appear in the result's error; empty means the error is empty
};

void noTweak(DownloadRequest&) {}

TEST(Downloader, ReportsEachOutcomeOfConcurrentRequests) {
    test::LoopbackServer server;
    // The returned function holds its own copy of the path, since it is called long after this
    // helper has returned.
    auto path = [](std::string p) { return [p](const test::LoopbackServer& s) { return s.url(p); }; };
    auto limit = [](std::size_t bytes) { return [bytes](DownloadRequest& r) { r.maxBytes = bytes; }; };
    auto redirects = [](long n) { return [n](DownloadRequest& r) { r.maxRedirects = n; }; };
    // The target is percent-encoded so that its own punctuation survives as a single query value.
    auto redirectTo = [](std::string target) {
        return [target](const test::LoopbackServer& s) { return s.url("/to?url=" + percentEncode(target)); };
    };
    // The limits are tested at their edges. A body of 1000 bytes passes a limit of 1000 and 1001
    // fails. /redirect/2 goes through /redirect/1 and /redirect/0 to /ok, which is three redirects
    // and just fits a limit of 3. An HTTP error keeps its status and body; an oversized response
    // keeps its status but gives no body. Status 0 means that no response came.
    const std::vector<OutcomeCase> cases = {
        {"plain body", path("/ok"), noTweak, true, 200, "hello", ""},
        {"upper-case scheme",
         [](const test::LoopbackServer& s) { return "HTTP://127.0.0.1:" + std::to_string(s.port()) + "/ok"; }, noTweak, true, 200,
         "hello", ""},
        {"not found", path("/status/404"), noTweak, false, 404, "status page", "HTTP 404"},
        {"server error", path("/status/500"), noTweak, false, 500, "status page", "HTTP 500"},
        {"body exactly at the limit", path("/bytes/1000"), limit(1000), true, 200, std::string(1000, 'b'), ""},
        {"declared length over the limit", path("/bytes/1001"), limit(1000), false, 200, "", "response larger than 1000 bytes"},
        {"chunked body over the limit", path("/chunked/5000"), limit(1000), false, 200, "", "response larger than 1000 bytes"},
        {"chunked body under the limit", path("/chunked/900"), limit(1000), true, 200, std::string(900, 'c'), ""},
        {"as many redirects as allowed", path("/redirect/2"), redirects(3), true, 200, "hello", ""},
        {"redirect loop", path("/loop"), redirects(4), false, 302, "", "more than 4 redirects"},
        {"no redirects allowed", path("/redirect/1"), redirects(0), false, 302, "", "more than 0 redirects"},
        {"redirect to ftp", redirectTo("ftp://127.0.0.1/x"), noTweak, false, 302, "", "unsupported address scheme"},
        {"redirect to a local file", redirectTo("file:///etc/passwd"), noTweak, false, 302, "", "unsupported address scheme"},
        {"server down",
         [](const test::LoopbackServer&) { return "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/ok"; },
         noTweak, false, 0, "", "could not connect"},
    };

    LogCapture log;
    Downloader downloader;
    std::vector<std::shared_ptr<const DownloadResult>> results;
    // All requests are started before any is waited for, so they run side by side. Results are
    // stored in case order, and the checks below pair them by index.
    for (const OutcomeCase& c : cases) {
        DownloadRequest request;
        request.url = c.address(server);
        c.tweak(request);
        results.push_back(downloader.fetch(request));
    }
    // Nothing has been polled yet, so even a request that fails at once still counts as in flight.
    EXPECT_EQ(downloader.inFlight(), cases.size());
    ASSERT_TRUE(downloader.waitAll(20));
    EXPECT_EQ(downloader.inFlight(), 0u);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const OutcomeCase& c = cases[i];
        const DownloadResult& r = *results[i];
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
        } else {
            // Only a part is compared, since the full message may say more; the log must hold the
            // full message.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
            EXPECT_TRUE(log.contains(r.error, LogLevel::Warning));
        }
    }
}

// The last three cases use a working address, so only the changed setting can be the reason for
// refusal. One poll() without any waiting must finish each request, and status 0 shows that no
// response was received.
TEST(Downloader, RefusesRequestsItMustNotSendWithoutConnecting) {
    struct Case {
        std::string url;
        std::function<void(DownloadRequest&)> tweak;
        std::string error;
    };
    test::LoopbackServer server;
    const std::vector<Case> cases = {
        {"file:///etc/passwd", noTweak, "unsupported address scheme: file"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/ok", noTweak, "unsupported address scheme: ftp"},
        {"javascript:alert(1)", noTweak, "unsupported address scheme: javascript"},
        {"127.0.0.1/ok", noTweak, "address without a scheme"},
        {"", noTweak, "address without a scheme"},
        {server.url("/ok"), [](DownloadRequest& r) { r.maxBytes = 0; }, "maxBytes must be positive"},
        {server.url("/ok"), [](DownloadRequest& r) { r.totalTimeoutSeconds = 0; }, "timeouts must be positive"},
        {server.url("/ok"), [](DownloadRequest& r) { r.maxRedirects = -1; }, "maxRedirects must not be negative"},
    };
    LogCapture log;
    Downloader downloader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        DownloadRequest request;
        request.url = c.url;
        c.tweak(request);
        auto result = downloader.fetch(request);
        // Even a request refused up front is not finished inside fetch(), so callers see one
        // pattern: completion comes later.
        EXPECT_FALSE(result->done) << "done is only ever set by poll()";
        downloader.poll();
        EXPECT_TRUE(result->done);
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->status, 0);
        EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
    }
    EXPECT_EQ(downloader.inFlight(), 0u);
}

// The server sends a byte every 50 ms without end, so only the total timeout can finish this
// transfer.
TEST(Downloader, NeverBlocksTheFrameOnAResponseThatDoesNotEnd) {
    test::LoopbackServer server;
    LogCapture log;
    Downloader downloader;
    DownloadRequest request;
    request.url = server.url("/trickle");
    request.connectTimeoutSeconds = 1;
    request.totalTimeoutSeconds = 1;

    Clock::time_point start = Clock::now();
    auto result = downloader.fetch(request);
    // 5 ms is a small part of a 16.7 ms frame at 60 frames per second.
    EXPECT_LT(millisecondsSince(start), 5.0);
    // Long enough for several bytes to arrive, yet well short of the 1 second timeout, so the poll
    // below meets a transfer in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the body is arriving now
    Clock::time_point pollStart = Clock::now();
    downloader.poll();
    EXPECT_LT(millisecondsSince(pollStart), 5.0);
    EXPECT_FALSE(result->done);

    // The limit of 10 leaves ample room for the 1 second timeout, so the request must end by its
    // own timeout.
    ASSERT_TRUE(downloader.waitAll(10));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "timeout after 1 s");
    EXPECT_EQ(result->body, "") << "a partial body is not handed out";
}

TEST(Downloader, DestructorCancelsAHangingTransferPromptly) {
    test::LoopbackServer server;
    // Declared outside the block so that the result can be read after the downloader is gone.
    std::shared_ptr<const DownloadResult> result;
    Clock::time_point start;
    {
        Downloader downloader;
        DownloadRequest request;
        request.url = server.url("/trickle");
        result = downloader.fetch(request);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        downloader.poll();
        // Makes sure the transfer is still open; otherwise the destructor would have nothing to
        // cancel.
        ASSERT_FALSE(result->done);
        // Taken as the last step in the block, so the time measured below is that of the
        // destructor.
        start = Clock::now();
    }
    EXPECT_LT(millisecondsSince(start), 1000.0);
    // Destruction completes the result too, so code still holding it does not wait for a poll that
    // cannot come.
    EXPECT_TRUE(result->done);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "cancelled");
}

}  // namespace
}  // namespace engine
