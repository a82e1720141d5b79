/*
 * Packs a recorded round into bytes and back, and such bytes into link text and back. Encode and
 * Decode walk the same fields in the same order and share ArgCount, so a change of layout has to
 * be made on both sides. Decode works from the outside in: magic, size, checksum, versions, then
 * the fields through Reader. The link functions know nothing of the layout; it is Decode that
 * judges the bytes they give back.
 */
#include "replay/ReplayFile.h"

#include <cstring>

#include "engine/Crc32.h"
#include "engine/Varint.h"

namespace {
constexpr char kMagic[4] = {'B', 'R', 'X', 'R'};

// How many of a, b, c, d a kind stores, counted from a. The rest are not written and come back as
// 0, so a kind that starts to use another argument needs its count raised here.
int ArgCount(ReplayInputKind kind) {
    switch (kind) {
        case ReplayInputKind::Act:
        case ReplayInputKind::BoosterSlot:
            return 2;
        case ReplayInputKind::Drop:
        case ReplayInputKind::Booster:
            return 3;
        case ReplayInputKind::Path:
        case ReplayInputKind::Swap:
            return 4;
    }
    return 0;
}

// Lowest byte first, in a fixed four bytes: 0x01020304 goes out as 04 03 02 01. The fixed width
// lets Decode find the checksum by counting back from the end.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Varint(uint64_t& out) { return ::Varint::Take(bytes_, at_, out); }
    bool Int32(int32_t& out) {
        uint64_t v = 0;
        if (!Varint(v)) return false;
        const int64_t s = ::Varint::UnZigZag(v);
        // Checked before the cast, which would otherwise turn an oversized number into some other
        // valid-looking cell.
        if (s < INT32_MIN || s > INT32_MAX) return false;
        out = int32_t(s);
        return true;
    }
    bool U32(uint32_t& out) {
        if (bytes_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) out |= uint32_t(uint8_t(bytes_[at_++])) << (8 * i);
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        // Compares with what is left, since at_ + n could wrap for a huge n; this needs at_ never
        // to pass the end.
        if (bytes_.size() - at_ < n) return false;
        out.assign(bytes_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}
}  // namespace

std::string Replay::Encode() const {
    std::string out(kMagic, 4);
    Varint::Put(out, kFormatVersion);
    Varint::Put(out, rulesVersion);
    Varint::Put(out, gameId.size());
    out += gameId;
    Varint::Put(out, seed);
    Varint::Put(out, Varint::ZigZag(finalScore));
    PutU32(out, finalCheck);
    Varint::Put(out, inputs.size());
    for (const ReplayInput& in : inputs) {
        out += char(uint8_t(in.kind));
        const int32_t args[4] = {in.a, in.b, in.c, in.d};
        for (int i = 0; i < ArgCount(in.kind); ++i) Varint::Put(out, Varint::ZigZag(args[i]));
    }
    // Has to come last: it covers all bytes so far, magic included.
    PutU32(out, Crc32(out.data(), out.size()));
    return out;
}

std::optional<Replay> Replay::Decode(std::string_view bytes, std::string* error) {
    constexpr const char* kDamaged = "This replay is damaged or cut short.";
    // Eight bytes are the magic and the checksum, so the cuts at both ends below stay in range.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        Fail(error, "This is not a replay.");
        return std::nullopt;
    }
    if (bytes.size() > kMaxBytes) {
        Fail(error, "This replay is too long.");
        return std::nullopt;
    }
    // The checksum first: nothing of a damaged file is read as if it were a move.
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= uint32_t(uint8_t(bytes[bytes.size() - 4 + size_t(i)])) << (8 * i);
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    if (Crc32(body.data(), body.size()) != stored) {
        Fail(error, kDamaged);
        return std::nullopt;
    }
    Reader r(body.substr(4));
    Replay out;
    uint64_t format = 0, rules = 0, idLength = 0, score = 0, count = 0;
    if (!r.Varint(format) || !r.Varint(rules)) {
        Fail(error, kDamaged);
        return std::nullopt;
    }
    // Tested before any later field is read, as another version may lay them out differently.
    if (format != kFormatVersion || rules != kRulesVersion) {
        Fail(error, format > kFormatVersion || rules > kRulesVersion
                        ? "This replay was made by a newer version of the game."
                        : "This replay was made by an older version of the game's rules.");
        return std::nullopt;
    }
    out.rulesVersion = uint32_t(rules);
    // The id length is capped before its bytes are taken, and the count before it sizes the
    // reserve below.
    if (!r.Varint(idLength) || idLength == 0 || idLength > kMaxIdLength ||
        !r.Bytes(size_t(idLength), out.gameId) || !r.Varint(out.seed) || !r.Varint(score) ||
        !r.U32(out.finalCheck) || !r.Varint(count) || count > kMaxInputs) {
        Fail(error, kDamaged);
        return std::nullopt;
    }
    out.finalScore = Varint::UnZigZag(score);
    out.inputs.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        std::string kindByte;
        if (!r.Bytes(1, kindByte)) break;
        const int kind = uint8_t(kindByte[0]);
        // Each break in this loop leaves `inputs` shorter than `count`, which the test after the
        // loop reports as damage.
        if (kind < 1 || kind > kReplayInputKindLast) break;
        ReplayInput in;
        in.kind = ReplayInputKind(kind);
        int32_t* args[4] = {&in.a, &in.b, &in.c, &in.d};
        bool ok = true;
        for (int k = 0; ok && k < ArgCount(in.kind); ++k) ok = r.Int32(*args[k]);
        if (!ok) break;
        out.inputs.push_back(in);
    }
    if (out.inputs.size() != count || !r.AtEnd()) {
        Fail(error, kDamaged);
        return std::nullopt;
    }
    return out;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of kAlphabet, so the two must change together; -1 for any other character, '='
// padding included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string Replay::ToLinkText(std::string_view bytes) {
    std::string out;
    // Rounds up: 1, 2 and 3 bytes need 2, 3 and 4 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        acc = (acc << 8) | uint8_t(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    // Leftover bits are filled with zeros on the right: the byte 0xFF gives '_' for its first six
    // bits, then 110000, which is 'w'.
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> Replay::FromLinkText(std::string_view text) {
    // The extra 4 makes up for the division rounding down, so a replay of exactly kMaxBytes still
    // fits.
    if (text.size() > kMaxBytes / 3 * 4 + 4) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast keeps the low eight bits, dropping those already written: "_w" gives 0xFF
            // with four filler bits left over.
            out += char(uint8_t(acc >> bits));
        }
    }
    // A single leftover sextet cannot come from whole bytes.
    if (bits >= 6) return std::nullopt;
    return out;
}
