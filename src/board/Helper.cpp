/*
 * Turns large numbers into short suffixed text, shifts colours through hue, saturation and value,
 * and answers whether the network is reachable without making the caller wait. The connectivity
 * query looks at a forced answer first, then at an environment variable, and otherwise returns the
 * cached result while a worker thread may be fetching a newer one. One process-wide object owns
 * that worker, its timing and the cache: a mutex covers starting, joining and reconfiguring, and
 * atomics carry what the worker reports back. Replacing the probe stops the running worker and
 * resets the cache.
 */
#include "board/Helper.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The names from 10^30 up, one per step of three.
// clang-format off
const char* const kLongScaleNames[] = {
    "nonillion", "decillion", "undecillion", "duodecillion", "tredecillion", "quattuordecillion",
    "quindecillion", "sexdecillion", "septendecillion", "octodecillion", "novemdecillion", "vigintillion",
    "unvigintillion", "duovigintillion", "tresvigintillion", "quattuorvigintillion", "quinvigintillion",
    "sexvigintillion", "septenvigintillion", "octovigintillion", "novemvigintillion", "trigintillion",
    "untrigintillion", "duotrigintillion", "tretrigintillion", "quattuortrigintillion", "quintrigintillion",
    "sextrigintillion", "septentrigintillion", "octotrigintillion", "novemtrigintillion", "quadragintillion",
    "unquadragintillion", "duoquadragintillion", "trequadragintillion", "quattuorquadragintillion",
    "quinquadragintillion", "sexquadragintillion", "septquadragintillion", "octoquadragintillion",
    "novemquadragintillion", "quinquagintillion", "unquinquagintillion", "duoquinquagintillion",
    "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
    "septquinquagintillion", "octoquinquagintillion", "novemquinquagintillion", "sexagintillion",
    "unsexagintillion", "duosexagintillion", "tresexagintillion", "quattuorsexagintillion",
    "quinsexagintillion", "sexsexagintillion", "septsexagintillion", "octosexagintillion",
    "novemsexagintillion", "septuagintillion", "unseptuagintillion", "duoseptuagintillion",
    "treseptuagintillion", "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
    "septseptuagintillion", "octoseptuagintillion", "novemseptuagintillion", "octogintillion",
    "unoctogintillion", "duooctogintillion", "treoctogintillion", "quattuoroctogintillion",
    "quinoctogintillion", "sexoctogintillion", "septoctogintillion", "octooctogintillion",
    "novemoctogintillion", "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
    "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion", "septnonagintillion",
    "octononagintillion", "novemnonagintillion", "centillion", "uncentillion",
};
// clang-format on

std::map<int, std::string> BuildScales() {
    std::map<int, std::string> scales = {{0, ""},     {3, "K"},    {6, "M"},     {9, "B"},    {12, "tri"},
                                         {15, "qua"}, {18, "qui"}, {21, "sext"}, {24, "sep"}, {27, "oct"}};
    // The table continues where the literal entries end, so the order of kLongScaleNames fixes
    // each key: index 0 is 30, index 1 is 33. A name inserted or dropped in the middle shifts the
    // suffix of every later one.
    int key = 30;
    for (const char* name : kLongScaleNames) {
        scales[key] = name;
        key += 3;
    }
    return scales;
}

// Unlike std::clamp, a NaN lands on 0 rather than passing through.
float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// All three parts run from 0 to 1; hue is a fraction of the full turn, so one sixth is one colour
// sector.
struct Hsv {
    float h, s, v;
};

Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out{0, max > 0 ? delta / max : 0, max};
    // Greys have no hue; leaving here with hue 0 also keeps the divisions below from dividing by
    // zero.
    if (delta <= 0) return out;
    float sector;
    if (max == c.r)
        sector = (c.g - c.b) / delta;
    else if (max == c.g)
        sector = 2 + (c.b - c.r) / delta;
    else
        sector = 4 + (c.r - c.g) / delta;
    out.h = sector / 6;
    // Reds that lean to blue come out negative: {1, 0, 0.5} gives sector -0.5, hue -0.083, and so
    // 0.917 after the turn is added.
    if (out.h < 0) out.h += 1;
    return out;
}

Color FromHsv(Hsv hsv) {
    const float scaled = hsv.h * 6;
    // The remainder folds hue 1 onto sector 0, so both ends of the range give the same red.
    const int sector = int(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    const float v = hsv.v;
    const float p = v * (1 - hsv.s);
    const float q = v * (1 - hsv.s * f);
    const float t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

const std::map<int, std::string>& Helper::Scales() {
    static const std::map<int, std::string> scales = BuildScales();
    return scales;
}

std::string Helper::FormatNumber(long long number) {
    const std::string s = std::to_string(number);
    // Negative numbers leave here too, so the digit count below never includes a minus sign.
    if (number <= 8192) return s;
    const int length = int(s.size());
    // Digits shown after the first one, 0 to 2. For 12345 the length is 5, lead is 1 and key is 3,
    // giving "12K".
    const int lead = (length - 1) % 3;
    const int key = length - 1 - lead;
    const auto& scales = Scales();
    const auto it = scales.find(key);
    return s.substr(0, size_t(lead + 1)) + (it != scales.end() ? it->second : std::string());
}

Color Helper::ChangeHSVColor(Color color, float deltaHue, float deltaSatuaration, float deltaBrightness) {
    Hsv hsv = ToHsv(color);
    // The clamp keeps hue within what FromHsv handles: 0.9 shifted by 0.2 stops at 1, which is
    // shown as red.
    hsv.h = Unit(hsv.h + deltaHue);
    hsv.s = Unit(hsv.s + deltaSatuaration);
    hsv.v = Unit(hsv.v + deltaBrightness);
    return FromHsv(hsv);
}

// ---- connectivity ----

namespace {

using SteadyClock = std::chrono::steady_clock;

// A non-blocking TCP connect to a well-known address (no DNS), given up after a short timeout.
// It waits in short slices so that quitting the app never waits for a slow network.
bool ConnectTo(const char* ip, uint16_t port, const std::atomic<bool>& stopping) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &address.sin_addr);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // EINPROGRESS means the connect goes on in the background; another error is final and leaves
    // connected false.
    if (!connected && errno == EINPROGRESS) {
        pollfd waiter{fd, POLLOUT, 0};
        // At most 15 slices of 100 ms, so one address costs about 1.5 seconds, and a stop request
        // is noticed within about one slice.
        for (int slice = 0; slice < 15 && !stopping; ++slice) {
            const int ready = ::poll(&waiter, 1, 100);
            if (ready == 0) continue;
            // A socket also becomes ready when its connect fails, so the pending error decides:
            // only 0 counts as connected.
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

// The ip is text that ParseTargets has already accepted, which is why ConnectTo converts it
// without looking at the result.
struct ProbeTarget {
    std::string ip;
    uint16_t port;
};

// The probe's addresses come only from the "net.probe" setting (an interactive run takes the
// shipped default from assets/DefaultSettings.json); with none the probe answers offline.
std::mutex g_targetsMutex;
std::vector<ProbeTarget> g_targets;

bool TcpProbe(const std::atomic<bool>& stopping) {
    // Works on a copy, so the lock is not held through connects that may take seconds and the list
    // can be replaced meanwhile.
    std::vector<ProbeTarget> targets;
    {
        std::lock_guard lock(g_targetsMutex);
        targets = g_targets;
    }
    for (const ProbeTarget& t : targets) {
        if (stopping) return false;
        if (ConnectTo(t.ip.c_str(), t.port, stopping)) return true;
    }
    return false;
}

// All or nothing: one bad item refuses the whole list.
std::optional<std::vector<ProbeTarget>> ParseTargets(const std::string& list) {
    std::vector<ProbeTarget> out;
    size_t start = 0;
    // With <= an empty list or a trailing comma still yields one empty item, which has no colon
    // and is refused. After the last item start is size + 1, which ends the loop.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        const std::string ip = item.substr(0, colon), port = item.substr(colon + 1);
        in_addr parsed{};
        if (::inet_pton(AF_INET, ip.c_str(), &parsed) != 1) return std::nullopt;
        // Digits only and at most five of them, so std::stoi can neither throw nor overflow; 65536
        // gets past this and is stopped by the range test.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int number = std::stoi(port);
        if (number < 1 || number > 65535) return std::nullopt;
        out.push_back({ip, uint16_t(number)});
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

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
        if (running_) return;
        const auto now = SteadyClock::now();
        if (lastStart_ && now - *lastStart_ < interval_) return;
        // The previous worker has finished its probe but still needs joining: assigning over a
        // joinable std::thread ends the program.
        if (worker_.joinable()) worker_.join();
        lastStart_ = now;
        // Set before the thread starts; set afterwards, it could overwrite the false of a quick
        // worker and block every later refresh.
        running_ = true;
        try {
            // The worker gets its own copy of the probe and so never reads probe_, which the mutex
            // guards.
            worker_ = std::thread([this, probe = probe_] { Run(probe); });
        } catch (const std::system_error&) {
            running_ = false;  // no thread to spare: keep the cached answer and try again later
        }
    }

    // Waits for a running probe to end. Clearing lastStart_ lets the next Refresh start at once,
    // and stopping_ must go back to false or later results would be thrown away.
    void SetProbe(std::function<bool()> probe, SteadyClock::duration interval) {
        StopWorker();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        probe_ = std::move(probe);
        interval_ = interval;
        lastStart_.reset();
        online_ = false;
    }

  private:
    void Run(const std::function<bool()>& probe) {
        bool result = false;
        // An exception leaving a thread function would end the program, so a throwing probe counts
        // as offline.
        try {
            result = probe ? probe() : TcpProbe(stopping_);
        } catch (...) {
            result = false;
        }
        // A probe cut short by a stop says nothing about the network, so its result is dropped.
        // The answer is stored before running_ is cleared, so whoever sees the worker idle also
        // sees its result.
        if (!stopping_) online_ = result;
        running_ = false;
    }

    void StopWorker() {
        // Raised before the lock so that the TCP probe starts giving up at once. Joining under the
        // mutex cannot deadlock because Run never takes it.
        stopping_ = true;
        std::lock_guard lock(mutex_);
        if (worker_.joinable()) worker_.join();
    }

    std::mutex mutex_;
    std::thread worker_;
    std::function<bool()> probe_;  // empty: the TCP probe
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
    // Any other value, the empty one included, counts as not set.
    return std::nullopt;
}

}  // namespace

bool Helper::IsInternetConnected() {
    Connectivity& connectivity = Connectivity::Instance();
    const int forced = connectivity.override;
    if (forced >= 0) return forced == 1;
    if (const auto fromEnvironment = EnvironmentSetting()) return *fromEnvironment;
    // Only starts the work: the first call returns false, and a later one picks up the probe's
    // answer.
    connectivity.Refresh();
    return connectivity.Cached();
}

void Helper::SetConnectivityOverride(std::optional<bool> online) {
    Connectivity::Instance().override = online ? int(*online) : -1;
}

void Helper::SetConnectivityProbe(std::function<bool()> probe, std::chrono::milliseconds interval) {
    Connectivity::Instance().SetProbe(std::move(probe), interval);
}

bool Helper::CheckConnectivityTargets(const std::string& list) {
    return ParseTargets(list).has_value();
}

bool Helper::SetConnectivityTargets(const std::string& list) {
    auto targets = ParseTargets(list);
    if (!targets) return false;
    {
        std::lock_guard lock(g_targetsMutex);
        g_targets = std::move(*targets);
    }
    // Called after g_targetsMutex is released: SetProbe joins the worker, which may itself be
    // waiting for that mutex in TcpProbe. The null probe selects TcpProbe, replacing a custom one.
    Connectivity::Instance().SetProbe(nullptr, std::chrono::seconds(5));
    return true;
}
