/*
 * Turns a round into a JSON object and back. ForEachNumber pairs each key with its field for both
 * directions, so a number added there is written and read alike; the boolean newBest is handled
 * beside it.
 */
#include "history/RoundRecord.h"

#include "engine/Json.h"

namespace {
template <typename Record, typename Fn>
void ForEachNumber(Record& r, Fn fn) {
    fn("n", r.number);
    fn("startedAt", r.startedAt);
    fn("endedAt", r.endedAt);
    fn("score", r.score);
    fn("playedMs", r.playedMs);
    fn("moves", r.moves);
    fn("highest", r.highest);
    fn("boosters", r.boosters);
    fn("diamonds", r.diamonds);
    fn("totalMs", r.totalMs);
}
}  // namespace

std::string RoundRecord::ToJsonText() const {
    Json j = Json::object();
    // ForEachNumber hands out mutable references here, which a const method cannot give to its own
    // fields.
    RoundRecord copy = *this;
    ForEachNumber(copy, [&](const char* key, int64_t& v) { j[key] = v; });
    j["newBest"] = newBest;
    return j.dump();
}

std::optional<RoundRecord> RoundRecord::FromJsonText(std::string_view text) {
    auto j = ParseJson(std::string(text));
    if (!j || !j->is_object()) return std::nullopt;
    RoundRecord r;
    bool ok = true;
    ForEachNumber(r, [&](const char* key, int64_t& v) {
        auto it = j->find(key);
        // A missing key leaves the default, so a record without that field still loads.
        if (it == j->end()) return;
        // A return would leave just the lambda, so `ok` carries the refusal out.
        if (!it->is_number_integer() || it->get<int64_t>() < 0)
            ok = false;
        else
            v = it->get<int64_t>();
    });
    if (auto it = j->find("newBest"); it != j->end()) {
        if (!it->is_boolean()) return std::nullopt;
        r.newBest = it->get<bool>();
    }
    if (!ok) return std::nullopt;
    return r;
}
