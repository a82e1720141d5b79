#include "engine/Math.h"

#include <bit>

namespace Mathf {

int64_t ClosestPowerOfTwo(int64_t v) {
    if (v <= 1) return 1;
    const uint64_t u = uint64_t(v);
    const uint64_t below = std::bit_floor(u);
    // 2^63 does not fit in the result, so from 2^62 up the answer stays 2^62.
    constexpr uint64_t kLargest = uint64_t(1) << 62;
    if (below == kLargest) return int64_t(kLargest);
    const uint64_t above = below << 1;
    return int64_t(above - u <= u - below ? above : below);
}

}  // namespace Mathf
