#include "engine/AudioOutputKeeper.h"

#include <algorithm>

#include "engine/AudioMixer.h"

AudioOutputKeeper::AudioOutputKeeper(AudioMixer& mixer, Output output, std::chrono::milliseconds linger,
                                     bool isOpen)
    : mixer_(mixer), output_(std::move(output)), linger_(linger), open_(isOpen), opens_(isOpen) {
    thread_ = std::thread([this] { Run(); });
    mixer_.SetWakeHandler([this] { Wake(); });
    // Sound already asked for before the keeper existed.
    if (!mixer_.Silent()) Wake();
}

AudioOutputKeeper::~AudioOutputKeeper() {
    mixer_.SetWakeHandler(nullptr);
    {
        std::lock_guard lock(mu_);
        quit_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

bool AudioOutputKeeper::IsOpen() const {
    std::lock_guard lock(mu_);
    return open_;
}

int AudioOutputKeeper::Opens() const {
    std::lock_guard lock(mu_);
    return opens_;
}

void AudioOutputKeeper::Wake() {
    {
        std::lock_guard lock(mu_);
        woken_ = true;
    }
    cv_.notify_all();
}

void AudioOutputKeeper::Run() {
    using Clock = std::chrono::steady_clock;
    // While open the output's own thread wakes many times a second anyway; a few looks more are free.
    const auto look = std::clamp(linger_ / 4, std::chrono::milliseconds(1), std::chrono::milliseconds(250));
    std::unique_lock lock(mu_);
    Clock::time_point silentSince{};
    bool silent = false;
    while (!quit_) {
        if (!open_) {
            // Closed: sleeps until a voice starts, however long that takes.
            cv_.wait(lock, [this] { return quit_ || woken_; });
            if (quit_) break;
            woken_ = false;
            lock.unlock();
            const bool ok = output_.open();
            lock.lock();
            open_ = ok;
            opens_ += ok;
            silent = false;
            continue;
        }
        cv_.wait_for(lock, look, [this] { return quit_ || woken_; });
        if (quit_) break;
        woken_ = false;
        if (!mixer_.Silent()) {
            silent = false;
            continue;
        }
        const auto now = Clock::now();
        if (!silent) {
            silent = true;
            silentSince = now;
        }
        if (now - silentSince < linger_) continue;
        // A voice started meanwhile sets woken_ again and the output reopens at once.
        lock.unlock();
        output_.close();
        lock.lock();
        open_ = false;
    }
    if (open_) {
        lock.unlock();
        output_.close();
        lock.lock();
        open_ = false;
    }
}
