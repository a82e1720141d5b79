// The record every journal file is made of: "<tag> <key> <length> <crc>\n<payload>\n". The length
// and the checksum let a reader tell a whole record from one a crash cut off or the disk damaged.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace JournalRecord {
struct Record {
    char tag = 0;
    std::string key;
    const char* payload = nullptr;
    size_t size = 0;
    std::string_view Payload() const { return {payload, size}; }
};
// Appends one record to `out`; keys hold no spaces, commas or line breaks.
void Append(std::string& out, char tag, const std::string& key, std::string_view payload);
// Reads the whole record at `at` and moves `at` past it; false (nothing moved) for a record cut
// off, damaged or not a record at all, whatever its header claims.
bool Read(std::string_view bytes, size_t& at, Record& r);
}  // namespace JournalRecord
