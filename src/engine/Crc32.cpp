/*
 * Computes CRC-32 one byte at a time through a table that is built on the first call and shared by
 * later ones.
 */
#include "engine/Crc32.h"

#include <array>

namespace {
// Reflected polynomial 0xEDB88320, one table entry per byte value.
const std::array<uint32_t, 256>& Table() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}
}  // namespace

uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
    const auto& table = Table();
    const auto* p = static_cast<const uint8_t*>(data);
    // Takes back the final inversion of the previous call, so data can come in chunks; a crc of 0
    // gives the all-ones start value.
    uint32_t c = ~crc;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
