#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include "board/Helper.h"
#include "engine/BackgroundWork.h"
#include "sdk/ConnectivityProbe.h"

// The platform's probe runs on a worker thread; the query answers at once with the last result.
namespace {

using SteadyClock = std::chrono::steady_clock;

// A test's stand-in for the platform's probe.
class FunctionProbe : public IConnectivityProbe {
  public:
    explicit FunctionProbe(std::function<bool()> probe) : probe_(std::move(probe)) {}
    bool Reachable(const std::atomic<bool>&) override { return probe_(); }

  private:
    std::function<bool()> probe_;
};

class Connectivity {
  public:
    static Connectivity& Instance() {
        static Connectivity connectivity;
        return connectivity;
    }
    ~Connectivity() { StopWorker(); }

    std::atomic<int> override{-1};  // -1 none, 0 offline, 1 online

    bool Cached() const { return online_; }

    // Starts a probe when none runs and the last one began at least one interval ago.
    void Refresh() {
        std::lock_guard lock(mutex_);
        // Where work may not leave the main thread the probe, which blocks, is not run: the
        // cached answer stands.
        if (running_ || !BackgroundWork::Allowed()) return;
        const auto now = SteadyClock::now();
        if (lastStart_ && now - *lastStart_ < interval_) return;
        if (worker_.joinable()) worker_.join();
        lastStart_ = now;
        running_ = true;
        try {
            worker_ = std::thread([this, probe = probe_] { Run(probe.get()); });
        } catch (const std::system_error&) {
            running_ = false;  // no thread to spare: keep the cached answer and try again later
        }
    }

    // `probe` null: the platform's probe.
    void SetProbe(std::shared_ptr<IConnectivityProbe> probe, SteadyClock::duration interval) {
        StopWorker();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        probe_ = probe ? std::move(probe) : platform_;
        interval_ = interval;
        lastStart_.reset();
        online_ = false;
    }

    // The platform's probe from now on; null answers offline.
    void SetPlatformProbe(std::shared_ptr<IConnectivityProbe> probe) {
        {
            std::lock_guard lock(mutex_);
            platform_ = probe;
        }
        SetProbe(std::move(probe), std::chrono::seconds(5));
    }

  private:
    void Run(IConnectivityProbe* probe) {
        bool result = false;
        try {
            result = probe && probe->Reachable(stopping_);
        } catch (...) {
            result = false;
        }
        if (!stopping_) online_ = result;
        running_ = false;
    }

    void StopWorker() {
        stopping_ = true;
        std::lock_guard lock(mutex_);
        if (worker_.joinable()) worker_.join();
    }

    std::mutex mutex_;
    std::thread worker_;
    // Until the run's settings name addresses, the platform's probe answers offline.
    std::shared_ptr<IConnectivityProbe> platform_;
    std::shared_ptr<IConnectivityProbe> probe_;
    SteadyClock::duration interval_ = std::chrono::seconds(5);
    std::optional<SteadyClock::time_point> lastStart_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> online_{false};
};

std::optional<bool> EnvironmentSetting() {
    const char* value = std::getenv("BRIXORA_ONLINE");
    if (!value) return std::nullopt;
    if (std::string(value) == "1") return true;
    if (std::string(value) == "0") return false;
    return std::nullopt;
}

}  // namespace

bool Helper::IsInternetConnected() {
    Connectivity& connectivity = Connectivity::Instance();
    const int forced = connectivity.override;
    if (forced >= 0) return forced == 1;
    if (const auto fromEnvironment = EnvironmentSetting()) return *fromEnvironment;
    connectivity.Refresh();
    return connectivity.Cached();
}

void Helper::SetConnectivityOverride(std::optional<bool> online) {
    Connectivity::Instance().override = online ? int(*online) : -1;
}

void Helper::SetConnectivityProbe(std::function<bool()> probe, std::chrono::milliseconds interval) {
    Connectivity::Instance().SetProbe(probe ? std::make_shared<FunctionProbe>(std::move(probe)) : nullptr,
                                      interval);
}

bool Helper::CheckConnectivityTargets(const std::string& list) {
    return CreateTcpConnectivityProbe(list) != nullptr;
}

bool Helper::SetConnectivityTargets(const std::string& list) {
    std::shared_ptr<IConnectivityProbe> probe = CreateTcpConnectivityProbe(list);
    if (!probe) return false;
    Connectivity::Instance().SetPlatformProbe(std::move(probe));
    return true;
}
