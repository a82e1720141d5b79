// Keeps a sound output open only while there is something to hear. A paused SDL device still wakes
// its thread for every buffer of silence (about 43 times a second); a closed one costs nothing. The
// output opens on its own thread when the mixer starts a voice (so the frame that played the sound
// is not held up by the driver) and closes once the mixer has been silent for `linger`.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class AudioMixer;

class AudioOutputKeeper {
  public:
    struct Output {
        std::function<bool()> open;  // false: no output now; the next voice tries again
        std::function<void()> close;
    };
    // `isOpen`: the output was opened already (it closes after `linger` if nothing plays).
    AudioOutputKeeper(AudioMixer& mixer, Output output, std::chrono::milliseconds linger,
                      bool isOpen = false);
    ~AudioOutputKeeper();  // closes the output
    AudioOutputKeeper(const AudioOutputKeeper&) = delete;
    AudioOutputKeeper& operator=(const AudioOutputKeeper&) = delete;

    bool IsOpen() const;
    int Opens() const;  // times the output was opened

  private:
    void Wake();
    void Run();

    AudioMixer& mixer_;
    Output output_;
    const std::chrono::milliseconds linger_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    bool woken_ = false, quit_ = false, open_ = false;
    int opens_ = 0;
    std::thread thread_;
};
