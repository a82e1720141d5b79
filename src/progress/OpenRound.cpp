/*
 * Writes and reads an open round through one shared pairing of keys and fields, so both directions
 * use the same names.
 */
#include "progress/OpenRound.h"

#include "engine/Json.h"

namespace {
// Paired by index with the pointers in ForEachField: keep both lists in the same order and length.
constexpr const char* kKeys[] = {"startedAt", "moves", "playedMs", "highest", "boosters", "diamonds"};

template <typename Round, typename Fn>
void ForEachField(Round& r, Fn fn) {
    int64_t* fields[] = {&r.startedAt, &r.moves, &r.playedMs, &r.highest, &r.boosters, &r.diamonds};
    for (size_t i = 0; i < std::size(kKeys); ++i) fn(kKeys[i], *fields[i]);
}
}  // namespace

std::string OpenRound::ToJsonText() const {
    Json j = Json::object();
    OpenRound copy = *this;
    ForEachField(copy, [&](const char* key, int64_t& v) { j[key] = v; });
    return j.dump();
}

OpenRound OpenRound::FromJson(const Json& j) {
    OpenRound r;
    if (!j.is_object()) return r;
    bool sound = true;
    ForEachField(r, [&](const char* key, int64_t& v) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // One bad value drops the whole round: moves 5 with playedMs -1 reads as no round, while a
        // missing key stays 0.
        if (!it->is_number_integer() || it->get<int64_t>() < 0) {
            sound = false;
            return;
        }
        v = it->get<int64_t>();
    });
    return sound ? r : OpenRound{};
}
