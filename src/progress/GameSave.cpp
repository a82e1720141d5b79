/*
 * Turns undo snapshots into JSON and back, and keeps a stack of them packed as numbers in one
 * string. The newest snapshots sit in `bytes_`, with `ends_` holding the offset where each one
 * stops; the `base_` oldest are JSON texts in `stored_`. An index below `base_` is read from
 * there, a higher one is unpacked from memory. Pushing, refilling and reading must agree on the
 * order score, field, nextBricks, as nothing in the bytes marks which number is which.
 */
#include "progress/GameSave.h"

#include <algorithm>
#include <charconv>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Varint.h"
#include "progress/GameState.h"

Json GameSave::ToJson() const {
    Json j = Json::object();
    j["score"] = score;
    j["field"] = field;
    j["nextBricks"] = nextBricks;
    return j;
}

// Stops at the first bad value, so on failure `out` may already hold the keys read before it.
bool GameSave::FromJson(const Json& j, GameSave& out, std::string* error) {
    if (!j.is_object()) return GameState::Mismatch(error, "snapshot", "an object");
    return GameState::ReadInt64(j, "score", out.score, error) &&
           GameState::ReadInt64Array(j, "field", out.field, error) &&
           GameState::ReadInt64Array(j, "nextBricks", out.nextBricks, error);
}

bool GameSave::FromJsonText(std::string_view text, GameSave& out, std::string* error) {
    auto j = ParseJson(std::string(text));
    if (!j) return GameState::Mismatch(error, "snapshot", "JSON");
    return FromJson(*j, out, error);
}

void GameSave::AppendInt(std::string& out, int64_t v) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code needs no test.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void GameSave::AppendInts(std::string& out, const std::vector<int64_t>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        AppendInt(out, values[i]);
    }
    out += ']';
}

void GameSave::AppendText(std::string& out) const {
    out += "{\"score\":";
    AppendInt(out, score);
    out += ",\"field\":";
    AppendInts(out, field);
    out += ",\"nextBricks\":";
    AppendInts(out, nextBricks);
    out += '}';
}

namespace {
// ZigZag folds the sign into the lowest bit (-1 becomes 1, 1 becomes 2), so small negative numbers
// stay short too.
void PutNumber(std::string& out, int64_t v) {
    Varint::Put(out, Varint::ZigZag(v));
}

int64_t TakeNumber(const std::string& in, size_t& at) {
    return Varint::UnZigZag(Varint::TakeTrusted(in, at));
}

// The length goes first: {5, -3} is put as the three numbers 2, 5, -3.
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

namespace {
// Snapshots read back from the file at a time: one read, a fraction of a millisecond to parse.
constexpr size_t kReadBackBlock = SaveStack::kWindow;
}  // namespace

// Has no way to report failure: a stored entry that cannot be read is logged and comes back with
// whatever was filled in. Pop goes through Refill instead, which can fail.
GameSave SaveStack::operator[](size_t i) const {
    GameSave save;
    if (i < base_) {
        std::string why;
        if (!ReadStored(i, save, &why)) Log::Warning("An undo snapshot cannot be read back: " + why);
        return save;
    }
    // A snapshot starts where the one before it ends. With `base_` 100, entry 102 starts at
    // `ends_[1]` and entry 100 at 0.
    size_t at = i > base_ ? ends_[i - base_ - 1] : 0;
    save.score = TakeNumber(bytes_, at);
    save.field = TakeNumbers(bytes_, at);
    save.nextBricks = TakeNumbers(bytes_, at);
    return save;
}

bool SaveStack::ReadStored(size_t i, GameSave& out, std::string* why) const {
    auto text = stored_->Read(i);
    if (!text) return GameState::Mismatch(why, "the journal", "readable");
    if (!GameSave::FromJsonText(*text, out, why)) return false;
    // Clamped before the checks run, so they see the score the game would get.
    out.score = std::clamp<int64_t>(out.score, 0, GameState::kMaxScore);
    for (const auto& [name, check] : checks_)
        if (!check(out, why)) return false;
    return true;
}

// Packs onto the end of `bytes_`, so it must run only while no snapshot is in memory, as Pop
// ensures. With `base_` 1000 it brings in entries 744 to 999 and leaves 744 stored.
bool SaveStack::Refill() const {
    const size_t from = base_ > kReadBackBlock ? base_ - kReadBackBlock : 0;
    std::vector<GameSave> block;
    std::string why;
    bool ok = true;
    const bool read = stored_->ForEach(from, base_, [&](std::string_view text) {
        GameSave save;
        // After the first failure the remaining entries are skipped, which also keeps `why` at the
        // first reason.
        if (!ok || !GameSave::FromJsonText(text, save, &why)) {
            ok = false;
            return;
        }
        save.score = std::clamp<int64_t>(save.score, 0, GameState::kMaxScore);
        for (const auto& [name, check] : checks_)
            if (ok && !check(save, &why)) ok = false;
        block.push_back(std::move(save));
    });
    if (!read || !ok || block.size() != base_ - from) {
        Log::Warning("The older undo snapshots cannot be read back and are dropped: " +
                     (why.empty() ? std::string("the journal cannot be read") : why));
        // Nothing has been packed yet, so the stack simply shrinks by the lost entries;
        // UndoGameState notices this by the size.
        base_ = 0;
        stored_.reset();
        return false;
    }
    base_ = from;
    if (base_ == 0) stored_.reset();
    for (const GameSave& save : block) {
        PutNumber(bytes_, save.score);
        PutNumbers(bytes_, save.field);
        PutNumbers(bytes_, save.nextBricks);
        ends_.push_back(bytes_.size());
    }
    return true;
}

void SaveStack::push_back(const GameSave& save) {
    PutNumber(bytes_, save.score);
    PutNumbers(bytes_, save.field);
    PutNumbers(bytes_, save.nextBricks);
    ends_.push_back(bytes_.size());
}

void SaveStack::pop_back() {
    if (ends_.empty()) {
        // Still in the file: nothing to read to drop it.
        if (base_ && --base_ == 0) stored_.reset();
        return;
    }
    ends_.pop_back();
    // The last snapshot's bytes are the tail of the block, so cutting back to the previous end
    // removes exactly those.
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

bool SaveStack::Pop(GameSave& out) {
    if (empty()) return false;
    if (ends_.empty() && !Refill()) return false;
    out = back();
    pop_back();
    return true;
}

// The read-back checks are kept: they belong to the board, not to the snapshots.
void SaveStack::clear() {
    // Swapped out rather than cleared, so a long game's block is given back.
    std::string().swap(bytes_);
    std::vector<size_t>().swap(ends_);
    stored_.reset();
    base_ = 0;
}

void SaveStack::assign(const std::vector<GameSave>& saves) {
    clear();
    for (const GameSave& save : saves) push_back(save);
}

void SaveStack::AttachStored(std::shared_ptr<const StoredEntries> stored, size_t count) {
    if (!stored || count == 0) return;
    stored_ = std::move(stored);
    // Offsets in `ends_` count from the start of the memory block, so putting entries beneath it
    // changes only `base_`.
    base_ = std::min(count, stored_->size());
}

void SaveStack::Release(std::shared_ptr<const StoredEntries> stored, size_t count) {
    if (!stored) return;
    count = std::min(count, stored->size());
    // Let go a window at a time, so the block in memory is moved seldom.
    if (ends_.size() < 2 * kWindow) return;
    // With 600 snapshots in memory and in the file, `to` is 344 and the newest 256 stay. The size
    // test above keeps the subtraction from wrapping.
    const size_t to = std::min(count, size() - kWindow);
    if (to <= base_) return;
    const size_t drop = to - base_;
    const size_t cut = ends_[drop - 1];
    bytes_.erase(0, cut);
    ends_.erase(ends_.begin(), ends_.begin() + std::ptrdiff_t(drop));
    // The front of the block is gone, so the remaining ends move down by the bytes cut.
    for (size_t& end : ends_) end -= cut;
    if (bytes_.capacity() > 4 * bytes_.size()) bytes_.shrink_to_fit();
    if (ends_.capacity() > 4 * ends_.size()) ends_.shrink_to_fit();
    // The same snapshots as the ones held before, wherever those were.
    stored_ = std::move(stored);
    base_ = to;
}

// A stored text is handed on as it is, neither parsed nor checked.
std::string SaveStack::Text(size_t i) const {
    if (i < base_)
        if (auto text = stored_->Read(i)) return *text;
    std::string out;
    (*this)[i].AppendText(out);
    return out;
}
