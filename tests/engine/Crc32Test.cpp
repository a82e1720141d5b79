#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/Crc32.h"

namespace {
// Journals and PNGs written by earlier builds were checked with zlib's crc32: ours must agree,
// also when a value is continued over pieces.
TEST(Crc32, AgreesWithZlibWholeAndInPieces) {
    std::string data;
    uint32_t seed = 7;
    for (int i = 0; i < 5000; ++i) data += char((seed = seed * 1103515245u + 12345u) >> 24);
    const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
    EXPECT_EQ(Crc32(data.data(), 0), 0u);
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);  // the check value of CRC-32
    for (size_t cut : {size_t(0), size_t(1), size_t(999), data.size()}) {
        uint32_t ours = Crc32(data.data() + cut, data.size() - cut, Crc32(data.data(), cut));
        EXPECT_EQ(ours, uint32_t(crc32(0, bytes, uInt(data.size())))) << cut;
    }
}
}  // namespace
