// Variable-length integers: seven bits a byte, lowest first, the top bit set while more follow.
// One encoding for the journal's entry index, packed undo snapshots and replay files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Varint {
inline void Put(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += char(uint8_t(v) | 0x80);
        v >>= 7;
    }
    out += char(uint8_t(v));
}

// Bytes this program packed itself in memory: whole by construction, so nothing is checked.
inline uint64_t TakeTrusted(std::string_view in, size_t& at) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = uint8_t(in[at++]);
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
}

// Bytes from outside: false when they end first or run longer than any 64-bit value.
inline bool Take(std::string_view in, size_t& at, uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= in.size()) return false;
        const uint8_t b = uint8_t(in[at++]);
        out |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// Signed values folded so that small negative numbers stay small too.
inline uint64_t ZigZag(int64_t v) {
    return (uint64_t(v) << 1) ^ uint64_t(v >> 63);
}
inline int64_t UnZigZag(uint64_t v) {
    return int64_t(v >> 1) ^ -int64_t(v & 1);
}
}  // namespace Varint
