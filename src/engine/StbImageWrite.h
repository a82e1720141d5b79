// stb_image_write's declarations (Debian's libstb-dev): its deflate compressor writes our PNGs
// without zlib. StbImageWrite.cpp holds its one implementation.
#pragma once
#include <stb/stb_image_write.h>

// Defined by stb_image_write but not declared in its header part: a zlib stream of `data`,
// allocated with malloc (free it), or nullptr.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);
