// CRC-32 (ISO 3309, as zlib, PNG and our save journals use it), so no platform needs zlib.
#pragma once
#include <cstddef>
#include <cstdint>

// Continues `crc` (the value over the bytes before; 0 to start) over `size` more bytes.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);
