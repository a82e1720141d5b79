/*
 * Tests for a network by opening TCP connections to a list of IPv4 targets, in order, until one
 * succeeds; no data is sent. The list is parsed once, at creation, and one malformed entry rejects
 * it whole. The stopping flag is read before each target and each poll slice, so another thread
 * can end a probe early.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "sdk/ConnectivityProbe.h"

namespace {

struct ProbeTarget {
    in_addr ip;
    uint16_t port;
};

// Waits in short slices for the connect to finish, and gives up after about 1.5 s.
bool ConnectTo(const ProbeTarget& target, const std::atomic<bool>& stopping) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(target.port);
    address.sin_addr = target.ip;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // A non-blocking connect normally reports EINPROGRESS; any other error fails this target
    // without waiting.
    if (!connected && errno == EINPROGRESS) {
        pollfd waiter{fd, POLLOUT, 0};
        for (int slice = 0; slice < 15 && !stopping; ++slice) {
            // Fifteen slices of 100 ms make up the 1.5 s, and a stop request is noticed within
            // about one slice.
            const int ready = ::poll(&waiter, 1, 100);
            if (ready == 0) continue;
            // A socket that polls ready has only finished its attempt; SO_ERROR tells a connection
            // (0) from a refusal.
            int error = 0;
            socklen_t length = sizeof error;
            connected =
                ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            break;
        }
    }
    ::close(fd);
    return connected;
}

class TcpConnectivityProbe : public IConnectivityProbe {
  public:
    explicit TcpConnectivityProbe(std::vector<ProbeTarget> targets) : targets_(std::move(targets)) {}

    bool Reachable(const std::atomic<bool>& stopping) override {
        for (const ProbeTarget& target : targets_) {
            if (stopping) return false;
            if (ConnectTo(target, stopping)) return true;
        }
        return false;
    }

  private:
    const std::vector<ProbeTarget> targets_;
};

bool ParseTargets(const std::string& list, std::vector<ProbeTarget>& out) {
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma, end becomes the list's size and start then passes it, ending
        // the loop. An empty list or a trailing comma yields an empty item, which fails for lack
        // of a colon.
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos) return false;
        const std::string ip = item.substr(0, colon), port = item.substr(colon + 1);
        ProbeTarget target{};
        if (::inet_pton(AF_INET, ip.c_str(), &target.ip) != 1) return false;
        // At most five digits keeps stoi from throwing: 99999 converts, then fails the range
        // check.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int number = std::stoi(port);
        if (number < 1 || number > 65535) return false;
        target.port = uint16_t(number);
        out.push_back(target);
        start = end + 1;
    }
    return !out.empty();
}

}  // namespace

// Returns null when the list is rejected, so the caller must check before probing.
std::unique_ptr<IConnectivityProbe> CreateTcpConnectivityProbe(const std::string& targets) {
    std::vector<ProbeTarget> parsed;
    if (!ParseTargets(targets, parsed)) return nullptr;
    return std::make_unique<TcpConnectivityProbe>(std::move(parsed));
}
