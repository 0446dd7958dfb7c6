// The connectivity probe through the desktop web client, against HTTPS servers on 127.0.0.1 that
// the tests start with a certificate authority made on the spot. Nothing leaves the machine.

#include "app/desktop/CurlHttpClient.h"
#include "engine/core/World.h"
#include "engine/platform/WebAccess.h"
#include "game/ui/UIHelper.h"
#include "tests/app/platform/TestCertificates.h"
#include "tests/app/platform/TestTlsServer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace GameAssets::Scripts::GameHelper {

// Forwards to UIHelper::GetHtmlFromUri so a test can examine the fetched text itself, padding
// included, where probe shows only the result and the actions run.
struct UIHelperTestAccess {
    static std::string GetHtmlFromUri(pw::World& world, const std::string& resource) {
        return UIHelper::GetHtmlFromUri(world, resource);
    }
};

} // namespace GameAssets::Scripts::GameHelper

namespace pw::app {
namespace {

using GameAssets::Scripts::GameHelper::UIHelper;
using GameAssets::Scripts::GameHelper::UIHelperTestAccess;
using Clock = std::chrono::steady_clock;

// Serves both as the text the probe is told to look for and as the text the test servers send, so
// the two cannot drift apart.
const std::string MARKER = "Posewise probe page";

// What one NetworkEvent call did. The actions are counted, not flagged, so one that runs twice
// fails the test. Three combinations are expected: true with one connect, false with one
// disconnect, and false with neither when a page arrives without the marker in reach.
struct Outcome {
    bool result = false;
    int disconnects = 0;
    int connects = 0;
    double seconds = 0.0;
};

// GoogleTest builds a new fixture for each test, so the authority, the folder and the World with
// its preferences start fresh, and a preference changed in one test does not reach the next.
class ConnectivityProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place with the name it chose, so it needs a writable
        // string, and folder can be set only after it succeeds.
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "probe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The client is given the authority as a file path, so the certificate has to be on disk
        // before a probe runs.
        ASSERT_TRUE(test::writePem(authority.certificate, folder / "authority.pem"));
        world.system<pw::WebAccess>().setClient(std::make_shared<CurlHttpClient>());
        world.prefs().set("ProbeMarker", MARKER);
        world.prefs().set("ProbeCertificates", (folder / "authority.pem").string());
        // The time bound in seconds, kept as text. Tests that expect a quick refusal compare
        // against 1.5, below this value, so waiting out the bound would fail them.
        world.prefs().set("ProbeSeconds", "2");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Outcome probe(const std::string& address) {
        world.prefs().set("ProbeAddress", address);
        Outcome outcome;
        const auto start = Clock::now();
        // Both actions capture the local outcome by reference, so they must run before this
        // function returns. The tests count on NetworkEvent finishing its work within the call.
        outcome.result = UIHelper::NetworkEvent(world, [&outcome] { ++outcome.disconnects; }, [&outcome] { ++outcome.connects; });
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return outcome;
    }

    test::Identity authority = test::makeAuthority("Posewise test authority");
    // Members are initialised in declaration order, so authority has to stay above this line: it
    // signs the server's certificate. The names cover the loopback address the tests connect to.
    test::Identity server = test::makeServer(authority, "IP:127.0.0.1,DNS:localhost");
    std::filesystem::path folder;
    pw::World world;
};

TEST_F(ConnectivityProbeTest, TheAnswerDecidesTheResultAndWhichActionRuns) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool result;
        int disconnects;
        int connects;
    };
    // The marker starts at character 34 and is 19 long, so it ends well inside the 80 characters
    // that are read. The 200 x's make the body longer than that limit.
    const std::string page = "<!doctype html><html><head><title>" + MARKER + "</title></head><body>" +
                             std::string(200, 'x') + "</body></html>";
    // The statuses sit on both sides of each edge: 199 and 299 run the disconnect action, 200 and
    // 298 do not. A good status without the marker in reach, even with an empty body, gives false
    // but runs neither action. In the fourth case 80 spaces put the marker at index 80, the first
    // position not read.
    const Case cases[] = {
        {"200 with the marker", 200, page, true, 0, 1},
        {"298, the last success, with the marker", 298, page, true, 0, 1},
        {"200 without the marker (a login page in between)", 200, "<html><title>Sign in to the network</title></html>",
         false, 0, 0},
        {"the marker only after the first 80 characters", 200, std::string(80, ' ') + MARKER, false, 0, 0},
        {"299 counts as no connection", 299, page, false, 1, 0},
        {"404", 404, page, false, 1, 0},
        {"199", 199, page, false, 1, 0},
        {"200 with no body at all", 200, "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestTlsServer https(server, test::TestTlsServer::reply(c.status, c.body));
        ASSERT_TRUE(https.listening());
        const Outcome outcome = probe(https.url());
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.disconnects, c.disconnects);
        EXPECT_EQ(outcome.connects, c.connects);
    }
}

TEST_F(ConnectivityProbeTest, TheTextIsEightyCharactersPaddedWithNulCharacters) {
    // Two-byte characters: the limit counts characters, not bytes.
    const std::string body = "\xC3\xA9\xC3\xA9 " + MARKER;
    test::TestTlsServer https(server, test::TestTlsServer::reply(200, body));
    ASSERT_TRUE(https.listening());
    const std::string text = UIHelperTestAccess::GetHtmlFromUri(world, https.url());
    // The body is 24 bytes but 22 characters, since each of the two accented letters takes two
    // bytes. Padding to 80 characters adds 58 one-byte NULs, 82 bytes in all; body.size() - 2 is
    // the character count.
    ASSERT_EQ(text.size(), body.size() + (80 - (body.size() - 2)));
    EXPECT_EQ(text.substr(0, body.size()), body);
    EXPECT_EQ(text.find_first_not_of('\0', body.size()), std::string::npos) << "the rest is U+0000";
    EXPECT_TRUE(probe(https.url()).result) << "the padding does not hide the marker";

    test::TestTlsServer longer(server, test::TestTlsServer::reply(200, std::string(300, 'a')));
    EXPECT_EQ(UIHelperTestAccess::GetHtmlFromUri(world, longer.url()), std::string(80, 'a')) << "one read of 80";
}

TEST_F(ConnectivityProbeTest, NoServerListeningIsNoConnectionAndComesBackAtOnce) {
    const Outcome outcome = probe("https://127.0.0.1:" + std::to_string(test::TestTlsServer::freePort()) + "/");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.disconnects, 1);
    EXPECT_EQ(outcome.connects, 0);
    EXPECT_LT(outcome.seconds, 1.5) << "a refused connection does not wait for the bound";
}

// Each certificate fails exactly one check: forged has the right names but an unknown signer,
// elsewhere has the trusted signer but the wrong name. The servers send the marker with status
// 200, so only the certificate can cause the refusal.
TEST_F(ConnectivityProbeTest, CertificatesAreVerifiedForTheAuthorityAndTheHostName) {
    const test::Identity stranger = test::makeAuthority("Someone else's authority");
    const test::Identity forged = test::makeServer(stranger, "IP:127.0.0.1,DNS:localhost");
    const test::Identity elsewhere = test::makeServer(authority, "DNS:elsewhere.invalid");
    struct Case {
        const char* what;
        const test::Identity& identity;
    };
    const Case cases[] = {{"signed by an authority the client does not trust", forged},
                          {"trusted, but for another host", elsewhere}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestTlsServer https(c.identity, test::TestTlsServer::reply(200, MARKER));
        ASSERT_TRUE(https.listening());
        const Outcome outcome = probe(https.url());
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.disconnects, 1);
        EXPECT_EQ(outcome.connects, 0);
    }
    // With the preference gone, even the fixture's own server, accepted in other tests, is
    // refused.
    world.prefs().remove("ProbeCertificates");
    test::TestTlsServer https(server, test::TestTlsServer::reply(200, MARKER));
    EXPECT_EQ(probe(https.url()).disconnects, 1) << "the system's store does not know the test authority";
}

TEST_F(ConnectivityProbeTest, CertificatesNamingAFifoEndWithinTheBound) {
    // Nothing ever writes to this FIFO, so a plain open for reading would block, and a time limit
    // on the transfer alone might not cover that wait.
    ASSERT_EQ(::mkfifo((folder / "authorities.fifo").c_str(), 0600), 0);
    world.prefs().set("ProbeCertificates", (folder / "authorities.fifo").string());
    test::TestTlsServer https(server, test::TestTlsServer::reply(200, MARKER));
    ASSERT_TRUE(https.listening());
    const Outcome outcome = probe(https.url());
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.disconnects, 1);
    EXPECT_LT(outcome.seconds, 1.5) << "refused before anything waits";
}

TEST_F(ConnectivityProbeTest, AServerThatNeverAnswersEndsWithinTheBound) {
    // Replaces the 2 seconds from SetUp to keep the test short, and shows that a fraction is
    // accepted.
    world.prefs().set("ProbeSeconds", "0.5");
    test::TestTlsServer mute(server, "", true);
    ASSERT_TRUE(mute.listening());
    const Outcome outcome = probe(mute.url());
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.disconnects, 1);
    // The lower limit proves that the bound ended the call and not an early failure such as a
    // refused connection; it sits a little under 0.5 to allow for timer tolerance.
    EXPECT_GE(outcome.seconds, 0.4) << "it did wait for the answer";
    EXPECT_LT(outcome.seconds, 3.0) << "and stopped at the bound";
}

TEST_F(ConnectivityProbeTest, WithoutAWebClientThereIsNoConnection) {
    pw::World bare;
    int disconnects = 0;
    // This World was never given a client, unlike the fixture's. The connect action is null, which
    // is fine on this path because only the disconnect action runs.
    EXPECT_FALSE(UIHelper::NetworkEvent(bare, [&disconnects] { ++disconnects; }, nullptr));
    EXPECT_EQ(disconnects, 1);
}

TEST_F(ConnectivityProbeTest, OnlyWebAddressesAreFetched) {
    // The file exists and holds the marker, so neither a missing file nor the wrong text can
    // explain the refusal.
    std::filesystem::path local = folder / "page.html";
    { std::FILE* f = std::fopen(local.c_str(), "w"); std::fputs(MARKER.c_str(), f); std::fclose(f); }
    const Outcome outcome = probe("file://" + local.string());
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.disconnects, 1) << "a file address is refused, not read";
}

} // namespace
} // namespace pw::app
