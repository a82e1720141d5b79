#include "progress/GameSave.h"

#include "engine/Json.h"
#include "progress/GameState.h"

Json GameSave::ToJson() const {
    Json j = Json::object();
    j["score"] = score;
    j["field"] = field;
    j["nextBricks"] = nextBricks;
    return j;
}

bool GameSave::FromJson(const Json& j, GameSave& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "snapshot", "an object");
    return GameState::ReadInt64(j, "score", out.score, error) &&
           GameState::ReadInt64Array(j, "field", out.field, error) &&
           GameState::ReadInt64Array(j, "nextBricks", out.nextBricks, error);
}

namespace {
void PutNumber(std::string& out, int64_t v) {
    // Zigzag, so small negative numbers stay small too.
    uint64_t u = (uint64_t(v) << 1) ^ uint64_t(v >> 63);
    while (u >= 0x80) {
        out += char(uint8_t(u) | 0x80);
        u >>= 7;
    }
    out += char(uint8_t(u));
}

int64_t TakeNumber(const std::string& in, size_t& at) {
    uint64_t u = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = uint8_t(in[at++]);
        u |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
    }
    return int64_t(u >> 1) ^ -int64_t(u & 1);
}

void PutNumbers(std::string& out, const std::vector<int64_t>& values) {
    PutNumber(out, int64_t(values.size()));
    for (int64_t v : values) PutNumber(out, v);
}

std::vector<int64_t> TakeNumbers(const std::string& in, size_t& at) {
    std::vector<int64_t> values(size_t(TakeNumber(in, at)));
    for (int64_t& v : values) v = TakeNumber(in, at);
    return values;
}
}  // namespace

GameSave SaveStack::operator[](size_t i) const {
    size_t at = i ? ends_[i - 1] : 0;
    GameSave save;
    save.score = TakeNumber(bytes_, at);
    save.field = TakeNumbers(bytes_, at);
    save.nextBricks = TakeNumbers(bytes_, at);
    return save;
}

void SaveStack::push_back(const GameSave& save) {
    PutNumber(bytes_, save.score);
    PutNumbers(bytes_, save.field);
    PutNumbers(bytes_, save.nextBricks);
    ends_.push_back(bytes_.size());
}

void SaveStack::pop_back() {
    ends_.pop_back();
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

void SaveStack::clear() {
    // Swapped out rather than cleared, so a long game's block is given back.
    std::string().swap(bytes_);
    std::vector<size_t>().swap(ends_);
}

void SaveStack::assign(const std::vector<GameSave>& saves) {
    clear();
    for (const GameSave& save : saves) push_back(save);
}
