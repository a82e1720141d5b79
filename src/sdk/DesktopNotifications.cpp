/*
 * Delivers notifications over D-Bus from a single worker thread, so callers do not wait for the
 * bus. Initialize and Show leave a request under mutex_ and wake Run, which releases the lock
 * around bus calls. Problems travel the other way through problem_ and are logged at the next
 * Initialize or Show.
 */
#include <systemd/sd-bus.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "sdk/NotificationService.h"

namespace {
// Two seconds, the limit for each method call; the destructor may have to wait for a call in
// progress.
constexpr uint64_t kCallTimeoutUsec = 2'000'000;

struct Note {
    std::string title, body, data, icon;
};

// One worker owns the bus connection (sd-bus objects are not shared between threads).
class DesktopNotifications : public INotificationService {
  public:
    explicit DesktopNotifications(std::string address) : address_(std::move(address)) {
        // Started in the body, when the mutex, queue and flags declared after worker_ are already
        // constructed.
        worker_ = std::thread([this] { Run(); });
    }
    ~DesktopNotifications() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // Run tests stop_ before the queue, so notes still waiting are dropped.
        worker_.join();
    }

    void Initialize() override {
        LogProblem();
        std::lock_guard<std::mutex> lock(mutex_);
        // Also usable later to reconnect; several requests made before the worker wakes collapse
        // into one.
        reconnect_ = true;
        wake_.notify_all();
    }

    void Show(const std::string& title, const std::string& body, const std::string& customData,
              const std::string& icon) override {
        LogProblem();
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({title, body, customData, icon});
        wake_.notify_all();
    }

    std::string LaunchData() const override { return {}; }
    bool Available() const override { return available_; }

  private:
    // The worker only notes a problem; it is logged on the calling (main) thread, once.
    void LogProblem() {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Swapping empties problem_, so each text is logged once, and the logging happens
            // after the lock is released.
            text.swap(problem_);
        }
        if (!text.empty()) Log::Warning(text);
    }
    void NoteProblem(const std::string& text) {
        // Takes mutex_ itself, so the worker must call it unlocked, as Open, Answers and Send do.
        // A newer problem replaces one not yet logged.
        std::lock_guard<std::mutex> lock(mutex_);
        problem_ = text;
    }

    void Run() {
        sd_bus* bus = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // The predicate also catches requests made while the worker was busy and not waiting.
            wake_.wait(lock, [&] { return stop_ || reconnect_ || !queue_.empty(); });
            if (stop_) break;
            if (reconnect_) {
                reconnect_ = false;
                lock.unlock();
                // Accepts null and returns null, so the first connection takes the same path as a
                // reconnect.
                bus = sd_bus_flush_close_unref(bus);
                bus = Open();
                // The only place this is set: it reflects the last Initialize, not the outcome of
                // later sends.
                available_ = bus && Answers(bus);
                lock.lock();
                // Back to the top, since a stop or another request may have arrived while
                // unlocked.
                continue;
            }
            // Moved out under the lock, so sending does not touch the shared queue.
            Note note = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // A note sent without Initialize, or after a failed connection, tries to connect here;
            // if that fails too, the note is dropped.
            if (!bus) bus = Open();
            if (bus) Send(bus, note);
            lock.lock();
        }
        sd_bus_flush_close_unref(bus);
    }

    sd_bus* Open() {
        sd_bus* bus = nullptr;
        int r = 0;
        if (address_.empty()) {
            r = sd_bus_open_user(&bus);
        } else if ((r = sd_bus_new(&bus)) >= 0) {
            sd_bus_set_address(bus, address_.c_str());
            // An explicit address must be told that a bus daemon is at the other end, so that the
            // connection registers with it; sd_bus_open_user does this itself.
            sd_bus_set_bus_client(bus, 1);
            r = sd_bus_start(bus);
        }
        if (r < 0) {
            // Unref returns null, so callers can test the result alone.
            bus = sd_bus_unref(bus);
            if (!warnedBus_) NoteProblem("Notifications are off: no session bus");
            warnedBus_ = true;
        }
        return bus;
    }

    // Asks the service what it can do; an activatable service is started by the call.
    bool Answers(sd_bus* bus) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* call = nullptr;
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                               "/org/freedesktop/Notifications",
                                               "org.freedesktop.Notifications", "GetCapabilities");
        // Each step runs only if the one before succeeded; a negative r carries the first failure
        // to the warning, and the cleanup below accepts null pointers.
        if (r >= 0) r = sd_bus_call(bus, call, kCallTimeoutUsec, &error, &reply);
        if (r < 0 && !warnedService_) {
            NoteProblem(std::string("Notifications are off: ") +
                        (error.message ? error.message : "no notification service"));
            warnedService_ = true;
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        sd_bus_message_unref(call);
        return r >= 0;
    }

    void Send(sd_bus* bus, const Note& note) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* call = nullptr;
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_call(bus, &call, "org.freedesktop.Notifications",
                                               "/org/freedesktop/Notifications",
                                               "org.freedesktop.Notifications", "Notify");
        // The arguments follow the signature: application name, replaced id 0 (a new
        // notification), icon, title, body, no actions, one hint carrying the custom data as a
        // string, and -1 to leave the display time to the service.
        if (r >= 0)
            r = sd_bus_message_append(call, "susssasa{sv}i", "Brixora", 0u, note.icon.c_str(),
                                      note.title.c_str(), note.body.c_str(), 0, 1, "x-brixora-data", "s",
                                      note.data.c_str(), -1);
        if (r >= 0) r = sd_bus_call(bus, call, kCallTimeoutUsec, &error, &reply);
        // Shares its flag with Answers, so a missing service is reported once, not for each note.
        if (r < 0 && !warnedService_) {
            NoteProblem(std::string("Notifications are off: ") +
                        (error.message ? error.message : "the notification service did not answer"));
            warnedService_ = true;
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        sd_bus_message_unref(call);
    }

    const std::string address_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Note> queue_;
    std::string problem_;
    // Atomic because Available reads it without taking mutex_.
    std::atomic<bool> available_{false};
    // Both guarded by mutex_, like queue_ and problem_.
    bool stop_ = false, reconnect_ = false;
    bool warnedBus_ = false, warnedService_ = false;  // worker thread only
};
}  // namespace

// An empty address selects the user's session bus.
std::unique_ptr<INotificationService> CreateDesktopNotifications(const std::string& busAddress) {
    return std::make_unique<DesktopNotifications>(busAddress);
}

std::unique_ptr<INotificationService> CreatePlatformNotifications(const std::string& busAddress) {
    return CreateDesktopNotifications(busAddress);
}
