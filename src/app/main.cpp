#include "app/App.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A fixed threshold: glibc otherwise raises it to the largest block ever freed (a deep
    // game's journal read at start), after which freed memory of that size stays with the process.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return RunApp(argc, argv);
}
