// What silence costs an SDL2 audio device: wakeups per second of the process while the device
// plays silence, while it is paused, and once it is closed; and how long a close-and-reopen takes
// until the first callback asks for samples. Prints one "name value" line per figure.
#include <SDL.h>
#include <dirent.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

// Context switches of every thread of this process, the kernel's count of its wakeups.
long long Switches() {
    long long total = 0;
    DIR* d = opendir("/proc/self/task");
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::string path = std::string("/proc/self/task/") + e->d_name + "/status";
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strstr(line, "ctxt_switches:")) total += std::atoll(std::strchr(line, ':') + 1);
            std::fclose(f);
        }
    }
    closedir(d);
    return total;
}

double WakeupsPerSecond(int ms) {
    long long a = Switches();
    long long t0 = NowNs();
    SDL_Delay(Uint32(ms));  // this thread's own single wakeup is subtracted below
    long long b = Switches();
    return double(b - a - 1) * 1e9 / double(NowNs() - t0);
}

std::atomic<long long> g_firstCallback{0};

void Callback(void*, Uint8* stream, int bytes) {
    long long expected = 0;
    g_firstCallback.compare_exchange_strong(expected, NowNs());
    std::memset(stream, 0, size_t(bytes));
}

SDL_AudioDeviceID Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}
}  // namespace

int main(int argc, char** argv) {
    const int ms = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::printf("error %s\n", SDL_GetError());
        return 1;
    }
    std::printf("driver %s\n", SDL_GetCurrentAudioDriver());
    SDL_AudioDeviceID dev = Open();
    if (!dev) {
        std::printf("error %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(dev, 0);
    SDL_Delay(200);
    std::printf("wakeups_playing %.1f\n", WakeupsPerSecond(ms));
    SDL_PauseAudioDevice(dev, 1);
    SDL_Delay(200);
    std::printf("wakeups_paused %.1f\n", WakeupsPerSecond(ms));
    SDL_CloseAudioDevice(dev);
    SDL_Delay(200);
    std::printf("wakeups_closed %.1f\n", WakeupsPerSecond(ms));
    // Reopen to the first callback, the delay a sound after silence would see; best of a few.
    long long best = -1, worstOpen = 0;
    for (int i = 0; i < 5; ++i) {
        g_firstCallback = 0;
        long long t0 = NowNs();
        dev = Open();
        if (!dev) break;
        SDL_PauseAudioDevice(dev, 0);
        long long opened = NowNs() - t0;
        while (g_firstCallback.load() == 0 && NowNs() - t0 < 2000000000LL) SDL_Delay(1);
        long long first = g_firstCallback.load() - t0;
        if (best < 0 || first < best) best = first;
        if (opened > worstOpen) worstOpen = opened;
        SDL_CloseAudioDevice(dev);
    }
    std::printf("reopen_open_ms_max %.2f\n", double(worstOpen) / 1e6);
    std::printf("reopen_first_callback_ms %.2f\n", double(best) / 1e6);
    SDL_Quit();
    return 0;
}
