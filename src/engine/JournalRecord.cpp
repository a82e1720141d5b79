#include "engine/JournalRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/Crc32.h"

namespace JournalRecord {
namespace {
uint32_t Crc(const std::string& prefix, const char* payload, size_t size) {
    return Crc32(payload, size, Crc32(prefix.data(), prefix.size()));
}

std::string Prefix(char tag, const std::string& key, size_t size) {
    return std::string(1, tag) + ' ' + key + ' ' + std::to_string(size) + ' ';
}
}  // namespace

void Append(std::string& out, char tag, const std::string& key, std::string_view payload) {
    std::string prefix = Prefix(tag, key, payload.size());
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Crc(prefix, payload.data(), payload.size()));
    out += prefix;
    out += crc;
    out += '\n';
    out += payload;
    out += '\n';
}

bool Read(std::string_view bytes, size_t& at, Record& r) {
    size_t eol = bytes.find('\n', at);
    if (eol == std::string::npos || eol - at > 4096 || eol - at < 7) return false;
    const char* p = bytes.data() + at;
    const char* end = bytes.data() + eol;
    if (p[1] != ' ') return false;
    r.tag = p[0];
    const char* keyEnd = std::find(p + 2, end, ' ');
    if (keyEnd == end) return false;
    r.key.assign(p + 2, keyEnd);
    const char* num = keyEnd + 1;
    auto [lenEnd, ec] = std::from_chars(num, end, r.size);
    if (ec != std::errc() || lenEnd == end || *lenEnd != ' ') return false;
    uint32_t crc = 0;
    auto [crcEnd, ec2] = std::from_chars(lenEnd + 1, end, crc, 16);
    if (ec2 != std::errc() || crcEnd != end) return false;
    size_t start = eol + 1;
    // Compared without adding to the length read, which may be anything up to SIZE_MAX.
    if (start >= bytes.size() || r.size > bytes.size() - start - 1 || bytes[start + r.size] != '\n')
        return false;
    r.payload = bytes.data() + start;
    // A header as Append writes it (no leading zeros) is its own prefix: checked where it lies,
    // with no copy made of it; any other is checked against the prefix Append would write.
    const bool canonical = *num != '0' || lenEnd == num + 1;
    const uint32_t got = canonical ? Crc32(r.payload, r.size, Crc32(p, size_t(lenEnd + 1 - p)))
                                   : Crc(Prefix(r.tag, r.key, r.size), r.payload, r.size);
    if (got != crc) return false;
    at = start + r.size + 1;
    return true;
}
}  // namespace JournalRecord
