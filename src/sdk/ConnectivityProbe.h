// Network reachability, asked of the platform. A check may take seconds, so the board's query
// (Helper::IsInternetConnected) runs it off the main thread and answers with the last result.
#pragma once
#include <atomic>
#include <memory>
#include <string>

class IConnectivityProbe {
  public:
    virtual ~IConnectivityProbe() = default;
    // True when the internet is reached. Gives up early, answering false, once `stopping` is set,
    // so that quitting never waits for a slow network.
    virtual bool Reachable(const std::atomic<bool>& stopping) = 0;
};

// Non-blocking TCP connects, tried in turn, to `targets`: "IP:port" items (IPv4 numbers, no names,
// so no lookup leaves the machine first) joined by commas. Null for a list it cannot read.
std::unique_ptr<IConnectivityProbe> CreateTcpConnectivityProbe(const std::string& targets);
