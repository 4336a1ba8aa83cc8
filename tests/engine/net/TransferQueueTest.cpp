/*
 * Runs real transfers against a local HTTP peer and checks address policies, redirects,
 * certificates, file replacement, cancelling and shutdown. Results arrive through posted tasks, so
 * a test has to run these until its condition holds; fetch wraps this up as a blocking call. The
 * fixture gives each test its own queue and peer and a scratch folder.
 */
#include "engine/net/TransferQueue.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Shutdown.h"
#include "support/HttpPeer.h"

namespace vantor2d {
namespace {

namespace fs = std::filesystem;
using kestar::test::HttpPeer;
using kestar::test::runPostedTasksUntil;

class TransferQueueTest : public testing::Test {
protected:
    TransferQueueTest() { fs::create_directories(folder); }
    ~TransferQueueTest() override {
        // The shutdown steps come before the folder is removed, so that a transfer still under way
        // does not write into it. They run while the queue and the peer still exist, and for a
        // second time in the test that calls them itself.
        runShutdownSteps();
        fs::remove_all(folder);
    }

    TransferResult fetch(TransferRequest request) {
        TransferResult outcome;
        queue.add(std::move(request), [&](const TransferResult& result) { outcome = result; });
        // This waits for the whole queue and not just for this request, so a stalled transfer must
        // be cancelled before fetch is used on the same queue.
        EXPECT_TRUE(runPostedTasksUntil([&] { return queue.getPendingCount() == 0; }));
        return outcome;
    }

    void startStalledDownload() {
        // The queue keeps the callback after this function has returned, so the flag is shared
        // rather than a local caught by reference.
        auto started = std::make_shared<bool>();
        queue.add(
            {.url = peer.url("/stall/1000"), .destination = folder / "stalled"}, [](auto&) { FAIL(); },
            [started](auto) { *started = true; });
        ASSERT_TRUE(runPostedTasksUntil([&] { return *started; }));
    }

    // The process number keeps test runs that overlap out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kestar-transfers-" + std::to_string(getpid()));
    HttpPeer peer;
    // Two transfers may run at once. As the last member the queue is destroyed first, before the
    // peer it talks to.
    TransferQueue queue{2};
};

TEST_F(TransferQueueTest, PoliciesTellAddressesApart) {
    const struct {
        const char* url;
        bool web, secure, secureOrFile;
    } cases[] = {
        {"https://example.org/a", true, true, true},
        {"http://example.org/a", true, false, false},
        {"HTTP://LocalHost:80/", true, true, true},
        {"http://127.8.0.1/", true, true, true},
        {"http://[::1]:8/", true, true, true},
        {"http://127.0.0.1.example.org/", true, false, false},
        {"http://127.0.0.1@example.org/", true, false, false},
        {"file:///etc/hostname", false, false, true},
        {"ftp://127.0.0.1/", false, false, false},
        {"", false, false, false},
    };
    for (const auto& [url, web, secure, secureOrFile] : cases) {
        EXPECT_EQ(isAddressAllowed(url, AddressPolicy::Web), web) << url;
        EXPECT_EQ(isAddressAllowed(url, AddressPolicy::Secure), secure) << url;
        EXPECT_EQ(isAddressAllowed(url, AddressPolicy::SecureOrFile), secureOrFile) << url;
    }
}

TEST_F(TransferQueueTest, RedirectsObeyThePolicyAndNeverReachFiles) {
    std::ofstream(folder / "local") << "secret";
    const std::string file = "file://" + (folder / "local").string();
    EXPECT_EQ(fetch({file, AddressPolicy::SecureOrFile}).body, "secret");
    EXPECT_EQ(fetch({file}).error, TransferError::Refused);
    // The policy accepts this file when asked for it directly, as above, but not as the goal of a
    // redirect.
    EXPECT_FALSE(fetch({peer.url("/redirect?to=" + file), AddressPolicy::SecureOrFile}).succeeded());

    // 0.0.0.0 reaches the peer without counting as loopback.
    std::string elsewhere = peer.url("/bytes/3");
    elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "0.0.0.0");
    EXPECT_EQ(fetch({peer.url("/redirect?to=" + elsewhere), AddressPolicy::Secure}).error, TransferError::Refused);
    // The peer's own list of requests proves that the refused redirect was never followed, not
    // merely reported as an error.
    EXPECT_THAT(fetch({peer.url("/requests")}).body, Not(testing::HasSubstr("/bytes/3")));
    EXPECT_EQ(fetch({peer.url("/redirect?to=" + elsewhere)}).url, elsewhere);
}

TEST_F(TransferQueueTest, VerifiesCertificateAndHostName) {
    const HttpPeer secure({"--certificate", folder / "peer.pem"});
    std::string url = secure.url("/bytes/5");
    EXPECT_EQ(fetch({url}).error, TransferError::Network);
    setCertificateFile(folder / "peer.pem");
    EXPECT_EQ(fetch({url}).body.size(), 5u);
    // The same peer and certificate under another host name: trust in the certificate alone is not
    // enough.
    EXPECT_EQ(fetch({url.replace(url.find("127.0.0.1"), 9, "localhost")}).error, TransferError::Network);
}

TEST_F(TransferQueueTest, AFileIsReplacedOnlyByAWholeOne) {
    const fs::path path = folder / "new" / "file";
    EXPECT_TRUE(fetch({peer.url("/bytes/1000"), AddressPolicy::Web, path, 1000}).succeeded());
    // The limit is 1000 bytes, which the first download meets exactly and 1001 exceeds. After each
    // failure the old file keeps its size, and the folder holds no partial file beside it.
    for (const auto& [route, error] : {std::pair{"/cut/900", TransferError::Network},
                                       {"/status/404", TransferError::Status},
                                       {"/bytes/1001", TransferError::TooLarge},
                                       {"/endless", TransferError::TooLarge}}) {
        EXPECT_EQ(fetch({peer.url(route), AddressPolicy::Web, path, 1000}).error, error) << route;
        EXPECT_EQ(fs::file_size(path), 1000u);
        EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);
    }
    // The parent of this destination is a regular file, so no folder can be made there.
    EXPECT_EQ(fetch({peer.url("/bytes/1"), AddressPolicy::Web, path / "under"}).error, TransferError::File);
}

TEST_F(TransferQueueTest, AFullQueueWaitsAndCancellingLeavesNothing) {
    startStalledDownload();
    startStalledDownload();
    queue.add({peer.url("/bytes/7")}, [](auto&) { FAIL(); });
    EXPECT_FALSE(fs::exists(folder / "stalled"));
    queue.cancelAll();
    // The peer saw only the two stalled requests, so the third was still waiting when it was
    // cancelled.
    EXPECT_EQ(fetch({peer.url("/requests")}).body, "/stall/1000\n/stall/1000");
    EXPECT_TRUE(runPostedTasksUntil([&] { return fs::is_empty(folder); }));
}

TEST_F(TransferQueueTest, ACallbackMayDestroyItsQueue) {
    auto own = std::make_unique<TransferQueue>(4);
    int calls = 0;
    for (int i = 0; i < 4; ++i) {
        // The first callback destroys the queue and with it the turns of the other three. It still
        // reads its own captures afterwards, so the callback being run must outlive the queue.
        own->add({"ftp://refused"}, [&](auto&) {
            own.reset();
            ++calls;
        });
    }
    // Another queue's transfer keeps the posted tasks running long enough for further calls to
    // show up.
    fetch({peer.url("/bytes/1")});
    EXPECT_EQ(calls, 1);
}

TEST_F(TransferQueueTest, ShutdownDoesNotWaitForAStalledTransfer) {
    startStalledDownload();
    runShutdownSteps();
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace vantor2d
