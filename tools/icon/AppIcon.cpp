// Writes the app icon at one size as PNG, with the game's own renderer, so the installed icons
// need no image tools.
#include <cstdio>
#include <cstdlib>

#include "content/AppIconArt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brixora_icon SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "brixora_icon: size must be 16 to 1024\n");
        return 2;
    }
    PixelCanvas c(size, size);
    AppIconArt::Draw(c);
    if (!c.SavePng(argv[2])) {
        std::fprintf(stderr, "brixora_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
