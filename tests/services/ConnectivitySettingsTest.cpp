/*
 * Checks how the game decides whether it is on line, from the address list it accepts to what a
 * headless run offers the player. Sockets on the loopback interface play the reachable hosts, and
 * the port of a closed one plays a host that refuses. The fixture clears the settings that could
 * decide the answer beforehand, and ConnectedWithin polls because the answer may change some time
 * after new targets are set. The last test runs the whole game as a separate process and reads the
 * interface dump it writes.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "board/Helper.h"
#include "engine/Json.h"
#include "sdk/ConnectivityProbe.h"
#include "support/Process.h"

namespace {
// A listening socket on a free loopback port.
struct LoopbackListener {
    int fd = -1;
    int port = 0;
    LoopbackListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the kernel picks a free one at bind and getsockname reports it.
        // Nothing has to accept: the kernel completes the handshake for connections waiting in the
        // backlog.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackListener() {
        if (fd >= 0) ::close(fd);
    }
};

bool ConnectedWithin(std::chrono::milliseconds limit, bool wanted) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (Helper::IsInternetConnected() == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the deadline catches an answer that changed during the final sleep.
    return Helper::IsInternetConnected() == wanted;
}

class ConnectivitySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("BRIXORA_ONLINE");
        Helper::SetConnectivityOverride(std::nullopt);
    }
    void TearDown() override {
        // Leaves a loopback target behind, so that later checks in this process do not go to a
        // listener that is gone.
        ASSERT_TRUE(Helper::SetConnectivityTargets("127.0.0.1:9"));
        Helper::SetConnectivityOverride(std::nullopt);
    }
};

TEST_F(ConnectivitySettingsTest, TheProbeTriesTheAddressesItIsGivenInTurn) {
    // The inner scope closes its listener at once, which leaves a port number where connections
    // are refused.
    int closedPort = 0;
    {
        LoopbackListener gone;
        closedPort = gone.port;
    }
    LoopbackListener listener;
    // The refusing address comes first, so a probe that gave up after one failure would never
    // report a connection.
    ASSERT_TRUE(Helper::SetConnectivityTargets("127.0.0.1:" + std::to_string(closedPort) +
                                               ",127.0.0.1:" + std::to_string(listener.port)));
    EXPECT_TRUE(ConnectedWithin(std::chrono::seconds(3), true));
}

TEST_F(ConnectivitySettingsTest, ListsThatAreNoAddressesAreRefused) {
    // Among these are ports outside 1 to 65535, a host name in place of a numeric address, a comma
    // with no entry after it and a port with a trailing letter.
    for (const char* list : {"", "abc", "127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000",
                             "localhost:80", "127.0.0.1:80,", "127.0.0.1:8x"})
        EXPECT_FALSE(Helper::SetConnectivityTargets(list)) << list;
    EXPECT_TRUE(Helper::SetConnectivityTargets("127.0.0.1:80,127.0.0.2:443"));
}

TEST(TcpConnectivityProbe, AnswersFromTheFirstAddressThatTakesTheConnectionUnlessToldToStop) {
    LoopbackListener listener;
    auto probe = CreateTcpConnectivityProbe("127.0.0.1:" + std::to_string(listener.port));
    ASSERT_TRUE(probe);
    std::atomic<bool> stopping = false;
    EXPECT_TRUE(probe->Reachable(stopping));
    stopping = true;  // quitting: no connect is tried
    // The listener is still open, so this refusal can only come from the flag.
    EXPECT_FALSE(probe->Reachable(stopping));
}

// Headless runs are offline by default: with an advertisement loaded, the daily reward offers
// only its plain claim, and on line (a setting) the advertisement claim too.
TEST(HeadlessOffline, TheDailyRewardOffersItsAdvertisementClaimOnlyOnLine) {
    // Each run gets a new data folder, so a reward claimed or a setting saved in the first cannot
    // affect the second.
    for (bool online : {false, true}) {
        TempDir dir;
        const std::string script = dir.Write("offer.txt",
                                             "wait 2.5\n"
                                             "click AcceptButton\n"
                                             "wait 23\n"
                                             "click DailyRewardButton\n"
                                             "wait 1.5\n"
                                             "dump " +
                                                 dir.File("popup.json") + "\nquit\n");
        RunResult r = RunBrixora("--headless --skip-tutorials --data-dir '" + dir.path.string() + "' " +
                                 (online ? "--set net.online=1 " : "") + "--script '" + script + "'");
        ASSERT_EQ(r.code, 0) << r.out;
        std::ifstream in(dir.File("popup.json"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto dump = ParseJson(text);
        ASSERT_TRUE(dump && dump->is_array());
        // An object counts only when it is active; a hidden button of the same name in the dump
        // does not.
        auto shown = [&](const std::string& name) {
            for (const Json& n : *dump)
                if (n.value("name", "") == name && n.value("active", false)) return true;
            return false;
        };
        // Expected in both runs, which also proves that the popup opened and that a missing
        // advertisement button is not just a missing popup.
        EXPECT_TRUE(shown("NormalClaimButton")) << online;
        EXPECT_EQ(shown("AdsClaimButton"), online);
    }
}
}  // namespace
