/*
 * Holds a game's score, undo and recording logic, and writes and reads its state. The state goes
 * out either as one JSON text or as a journal form: a head with empty lists, plus the entries each
 * list gained. The kept counters say how many leading entries of a list the journal already has;
 * whatever shortens or replaces a list must lower its counter, or stale entries would pass as
 * current. WriteFields, ReadFields and OwnLists add a game's own data to the same paths. When
 * reading, a missing key leaves the present value, while a wrong type fails with a reason.
 */
#include "progress/GameState.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Json.h"

// The gate is asked only when the score beats the best one, and an unset gate lets it through.
// StateUpdate fires last, so listeners see both values settled.
void GameState::SetScore(int64_t value) {
    score = value;
    if (topScore < value && (!bestScoreGate_ || bestScoreGate_())) topScore = value;
    StateUpdate.Invoke();
}

namespace {
int64_t ClampScore(int64_t v) {
    return std::clamp<int64_t>(v, 0, GameState::kMaxScore);
}
}  // namespace

void GameState::AddScore(int64_t points) {
    // Both operands are bounded before the sum and the result after it, so the score stays within
    // 0 and kMaxScore: 50 with -80 added gives 0.
    SetScore(ClampScore(ClampScore(score) + std::clamp<int64_t>(points, -kMaxScore, kMaxScore)));
}

void GameState::AddGameStateToSaveList() {
    GameSave save;
    save.score = score;
    save.field = GetField();
    save.nextBricks = GetNextBricks();
    // The kept counter stays as it is, so the next journal form carries this snapshot as an added
    // entry.
    fieldSaves.push_back(save);
}

// With 10 snapshots, all journaled, one undo leaves 9 kept, and the next form replaces the list
// from entry 9 on. The score is assigned directly, so StateUpdate does not fire here.
bool GameState::UndoGameState() {
    GameSave last;
    // Pop returns false both for an empty stack and for a failed read back; only the second
    // changes the size.
    const size_t before = fieldSaves.size();
    const bool popped = fieldSaves.Pop(last);
    // Older snapshots that could not be read back are gone from under the rest: none of the
    // stack is as the journal holds it any more.
    fieldSavesKept_ =
        !popped && fieldSaves.size() != before ? 0 : std::min(fieldSavesKept_, fieldSaves.size());
    if (!popped) return false;
    // The snapshot's arrays are taken over; the best score stays where the undone move put it.
    score = last.score;
    field = std::move(last.field);
    nextBricks = std::move(last.nextBricks);
    // Snapshots carry no flags, so undoing out of a finished game has to clear these itself.
    isGameOver = false;
    atLastChance = false;
    return true;
}

void GameState::BeginRecordedRound(uint64_t seed) {
    hasRulesSeed = true;
    rulesSeed = seed;
    rulesDraws = 0;
    replayInputs.clear();
    // With nothing counted as kept, the new round's inputs replace the journaled ones from the
    // first entry.
    replayInputsKept_ = 0;
}

void GameState::ForgetRecordedRound() {
    hasRulesSeed = false;
    rulesSeed = rulesDraws = 0;
    replayInputs.clear();
    replayInputsKept_ = 0;
}

void GameState::AddReplayInput(const ReplayInput& input) {
    // Inputs outside a recorded round are dropped, since without a seed there is no recording to
    // add them to.
    if (hasRulesSeed) replayInputs.push_back(input);
}

void GameState::ClearSave() {
    fieldSaves.clear();
    fieldSavesKept_ = 0;
}

// Leaves the game marked as over, with score, board and recording untouched.
void GameState::Reset() {
    isGameOver = true;
    atLastChance = false;
    ClearSave();
}

Json GameState::ToJson() const {
    Json j = Json::object();
    j["score"] = score;
    j["topScore"] = topScore;
    j["field"] = field;
    j["nextBricks"] = nextBricks;
    Json saves = Json::array();
    // Json offers no reserve of its own, so the array beneath it is reached directly.
    saves.get_ref<Json::array_t&>().reserve(fieldSaves.size());
    for (size_t i = 0; i < fieldSaves.size(); ++i) saves.push_back(fieldSaves[i].ToJson());
    j["fieldSaves"] = std::move(saves);
    j["isGameOver"] = isGameOver;
    j["themeId"] = themeId;
    j["playCount"] = playCount;
    if (atLastChance) j["lastChance"] = true;
    if (hasRulesSeed) {
        j["rulesSeed"] = int64_t(rulesSeed);
        j["rulesDraws"] = int64_t(rulesDraws);
        Json inputs = Json::array();
        for (const ReplayInput& in : replayInputs) inputs.push_back({int(in.kind), in.a, in.b, in.c, in.d});
        j["replayInputs"] = std::move(inputs);
    }
    WriteFields(j);
    if (round.IsOpen()) j["round"] = ParseJson(round.ToJsonText()).value_or(Json::object());
    return j;
}

namespace {
// Replacing bad UTF-8 keeps a stray byte in a text field from ever making the save throw.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

// Written directly rather than through a Json tree: a long undo stack is saved after every
// move, and this is several times faster. The text equals ToJson().dump().
std::string GameState::ToJsonText() const {
    return Text(false);
}

// With `head` set, the snapshot and input lists are written as empty arrays; TakeJournal carries
// their entries separately.
std::string GameState::Text(bool head) const {
    std::string out;
    // A rough guess of 8 characters a number, to avoid repeated growth: 16 cells, 3 bricks and 99
    // snapshots give 64 + 100 * 25 * 8 = 20064.
    out.reserve(64 + (fieldSaves.size() + 1) * (field.size() + nextBricks.size() + 6) * 8);
    out += "{\"score\":";
    GameSave::AppendInt(out, score);
    out += ",\"topScore\":";
    GameSave::AppendInt(out, topScore);
    out += ",\"field\":";
    GameSave::AppendInts(out, field);
    out += ",\"nextBricks\":";
    GameSave::AppendInts(out, nextBricks);
    out += ",\"fieldSaves\":[";
    for (size_t i = 0; !head && i < fieldSaves.size(); ++i) {
        if (i) out += ',';
        out += fieldSaves.Text(i);
    }
    out += "],\"isGameOver\":";
    out += isGameOver ? "true" : "false";
    out += ",\"themeId\":";
    // Dumped as JSON so that quotes and control characters in the text are escaped.
    out += Dump(Json(themeId));
    out += ",\"playCount\":";
    GameSave::AppendInt(out, playCount);
    if (atLastChance) out += ",\"lastChance\":true";
    if (hasRulesSeed) {
        out += ",\"rulesSeed\":";
        GameSave::AppendInt(out, int64_t(rulesSeed));
        out += ",\"rulesDraws\":";
        GameSave::AppendInt(out, int64_t(rulesDraws));
        out += ",\"replayInputs\":[";
        for (size_t i = 0; !head && i < replayInputs.size(); ++i) {
            if (i) out += ',';
            out += replayInputs[i].ToText();
        }
        out += ']';
    }
    Json own = Json::object();
    // Tells WriteFields that only the head is wanted. It is switched back at once, so a later
    // ToJson gets the whole fields.
    writingHead_ = head;
    WriteFields(own);
    writingHead_ = false;
    for (const auto& [key, value] : own.items()) {
        out += ',';
        out += Dump(Json(key));
        out += ':';
        out += Dump(value);
    }
    // Last, after the game's own fields: an optional key that older builds never wrote.
    if (round.IsOpen()) out += ",\"round\":" + round.ToJsonText();
    out += '}';
    return out;
}

// Gives each list as a kept length and the entries after it. With 5 of 7 snapshots kept, the form
// says 5 and adds entries 5 and 6. The counters advance as the form is taken, so the next call
// does not repeat those entries unless `everything` is set.
GameState::JournalForm GameState::TakeJournal(bool everything) {
    JournalForm form;
    form.head = Text(true);
    PrefsDocument::ListChange base;
    base.key = "fieldSaves";
    base.kept = everything ? 0 : fieldSavesKept_;
    for (size_t i = base.kept; i < fieldSaves.size(); ++i) base.added.push_back(fieldSaves.Text(i));
    fieldSavesKept_ = fieldSaves.size();
    form.lists.push_back(std::move(base));
    if (hasRulesSeed) {
        PrefsDocument::ListChange inputs;
        inputs.key = "replayInputs";
        // Bounded by the present length in case the list is now shorter than the counter. The
        // snapshot counter needs no bound here, as UndoGameState and ClearSave lower it
        // themselves.
        inputs.kept = everything ? 0 : std::min(replayInputsKept_, replayInputs.size());
        for (size_t i = inputs.kept; i < replayInputs.size(); ++i)
            inputs.added.push_back(replayInputs[i].ToText());
        replayInputsKept_ = replayInputs.size();
        form.lists.push_back(std::move(inputs));
    }
    // A game's own lists follow the same scheme; each `kept` points at the counter to advance, so
    // the update outlives this local vector.
    std::vector<OwnList> own;
    OwnLists(own);
    for (const OwnList& list : own) {
        PrefsDocument::ListChange c;
        c.key = list.key;
        c.kept = everything ? 0 : std::min(*list.kept, list.size);
        for (size_t i = c.kept; i < list.size; ++i) c.added.push_back(list.entry(i));
        *list.kept = list.size;
        form.lists.push_back(std::move(c));
    }
    return form;
}

// Lets lists drop from memory what the journal holds. Each count is capped by the kept counter,
// because entries past it may differ from the stored ones and must stay in memory. A list without
// a release function is left whole.
void GameState::ReleaseJournaled(const StoredLookup& stored) {
    if (auto part = stored(kSnapshotList))
        fieldSaves.Release(part->stored, std::min(part->count, fieldSavesKept_));
    std::vector<OwnList> own;
    OwnLists(own);
    for (const OwnList& list : own)
        if (list.release)
            if (auto part = stored(list.key)) list.release(part->stored, std::min(part->count, *list.kept));
}

// Counts everything held now as journaled, so the next form adds none of it. FromJson zeroes the
// snapshot counter, so after loading from a journal the snapshots would be written again without
// this call.
void GameState::MarkJournaled() {
    fieldSavesKept_ = fieldSaves.size();
    replayInputsKept_ = replayInputs.size();
    std::vector<OwnList> own;
    OwnLists(own);
    for (const OwnList& list : own) *list.kept = list.size;
}

// Reading stops at the first bad key, but keys read before it have already replaced their values,
// so a failed load can leave a mixture. The clamping below runs either way.
bool GameState::FromJson(const Json& j, std::string* error) {
    if (!j.is_object()) return Mismatch(error, "game state", "an object");
    // Whatever was read no longer matches a stored journal: the next save writes it whole.
    fieldSavesKept_ = 0;
    journalRevision_ = 0;
    // Read whole before it replaces the stack, so a list that fails leaves the stack as it was.
    std::vector<GameSave> saves;
    bool savesRead = false;
    // A missing list leaves `savesRead` false and so the present stack in place.
    auto readSaves = [&] {
        if (j.find("fieldSaves") == j.end()) return true;
        return savesRead = ReadList(j, "fieldSaves", saves, GameSave::FromJson, error);
    };
    const bool ok = ReadInt64(j, "score", score, error) && ReadInt64(j, "topScore", topScore, error) &&
                    ReadInt64Array(j, "field", field, error) &&
                    ReadInt64Array(j, "nextBricks", nextBricks, error) && readSaves() &&
                    ReadBool(j, "isGameOver", isGameOver, error) &&
                    ReadString(j, "themeId", themeId, error) && ReadInt32(j, "playCount", playCount, error) &&
                    ReadBool(j, "lastChance", atLastChance, error) && ReadFields(j, error);
    // Read whatever `ok` says; without the key the round already held stays.
    if (auto it = j.find("round"); it != j.end()) round = OpenRound::FromJson(*it);
    // A count read out of range is kept at its nearest sound value, so nothing added to it later
    // can overflow or write a negative number back.
    score = ClampScore(score);
    topScore = ClampScore(topScore);
    if (savesRead) {
        for (GameSave& save : saves) save.score = ClampScore(save.score);
        fieldSaves.assign(saves);
    }
    playCount = std::max(playCount, 0);
    // Only after all else was read, so a failed load never touches the recording.
    if (ok) ReadRecordedRound(j);
    return ok;
}

namespace {
// Takes exactly the five integers ToJson writes: the kind, then a to d.
bool ReadReplayInput(const Json& v, ReplayInput& out) {
    if (!v.is_array() || v.size() != 5) return false;
    int32_t n[5];
    for (size_t i = 0; i < 5; ++i) {
        if (!v[i].is_number_integer()) return false;
        const int64_t x = v[i].get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return false;
        n[i] = int32_t(x);
    }
    // The range is tested before the cast, so no number outside the known kinds becomes a
    // ReplayInputKind.
    if (n[0] < 1 || n[0] > kReplayInputKindLast) return false;
    out = {ReplayInputKind(n[0]), n[1], n[2], n[3], n[4]};
    return true;
}
}  // namespace

// The recording is the round's extra: one that cannot be read is dropped, never the game with it.
void GameState::ReadRecordedRound(const Json& j) {
    auto seed = j.find("rulesSeed");
    // A document without a seed says nothing about a recording, so the present one stays.
    if (seed == j.end()) return;
    // Forgotten first, so each early return below leaves no recording rather than the previous
    // one.
    ForgetRecordedRound();
    // Missing keys keep these values, so starting at -1 makes an absent `rulesDraws` fail the test
    // just as a negative one does.
    int64_t s = -1, draws = -1;
    // Reasons go into a throwaway string, so the caller's error stays untouched by a recording
    // that is dropped.
    std::string ignored;
    if (!ReadInt64(j, "rulesSeed", s, &ignored) || !ReadInt64(j, "rulesDraws", draws, &ignored) || s < 0 ||
        draws < 0)
        return;
    std::vector<ReplayInput> inputs;
    if (auto it = j.find("replayInputs"); it != j.end()) {
        if (!it->is_array()) return;
        inputs.reserve(it->size());
        for (const Json& v : *it) {
            ReplayInput in;
            if (!ReadReplayInput(v, in)) return;
            inputs.push_back(in);
        }
    }
    // Set only once every input has been read, so a recording is never half taken over.
    hasRulesSeed = true;
    rulesSeed = uint64_t(s);
    rulesDraws = uint64_t(draws);
    replayInputs = std::move(inputs);
}

// Rebuilds the state from the head, the newest snapshots as texts and the older ones left in
// storage. The head must be read first, because it may bring a snapshot list of its own that would
// replace the stack.
bool GameState::FromStoredForm(const PrefsDocument::Split& split, std::string* error) {
    if (!FromJsonText(split.text, error)) return false;
    std::vector<GameSave> recent(split.recent.size());
    for (size_t i = 0; i < recent.size(); ++i) {
        if (!GameSave::FromJsonText(split.recent[i], recent[i], error)) {
            // The index is that in the whole list: with 1000 stored, a bad second recent entry is
            // reported as fieldSaves[1001].
            if (error) *error = "fieldSaves[" + std::to_string(split.storedCount + i) + "]: " + *error;
            return false;
        }
        recent[i].score = ClampScore(recent[i].score);
    }
    fieldSaves.assign(recent);
    // Must follow assign, which clears any stored part. These older texts are not parsed now;
    // their scores are clamped and their checks run when they are read back.
    fieldSaves.AttachStored(split.stored, split.storedCount);
    std::vector<OwnList> own;
    OwnLists(own);
    // A part whose key matches no list with an attach function is passed over.
    for (const PrefsDocument::Split::List& part : split.apart)
        for (const OwnList& list : own)
            if (list.attach && part.key == list.key &&
                !list.attach(part.stored, part.storedCount, part.recent, error)) {
                if (error) *error = std::string(list.key) + ": " + *error;
                return false;
            }
    return true;
}

// Names the lists FromStoredForm can take in parts; both test `attach`, so they agree on which
// ones those are.
std::vector<std::string> GameState::ListsReadApart() {
    std::vector<OwnList> own;
    OwnLists(own);
    std::vector<std::string> keys;
    for (const OwnList& list : own)
        if (list.attach) keys.emplace_back(list.key);
    return keys;
}

bool GameState::FromJsonText(const std::string& text, std::string* error) {
    // The parser reports bad text by throwing; it is turned into the same false and reason that
    // the other readers give.
    try {
        return FromJson(ParseJsonOrThrow(text), error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Returns false in every case so that callers can report and fail in one return statement. `error`
// may be null.
bool GameState::Mismatch(std::string* error, const std::string& what, const char* expected) {
    if (error) *error = what + " is not " + expected;
    return false;
}

namespace {
bool ToInt64(const Json& v, int64_t& out) {
    if (!v.is_number_integer()) return false;
    // The JSON library keeps integers without a minus sign as unsigned, so one above the signed
    // range, such as 9223372036854775808, is refused here rather than wrapped to a negative.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return false;
        out = int64_t(u);
        return true;
    }
    out = v.get<int64_t>();
    return true;
}

bool ToInt32(const Json& v, int32_t& out) {
    // Read at full width first, so 3000000000 is refused rather than cut down to 32 bits.
    int64_t wide = 0;
    if (!ToInt64(v, wide)) return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(wide);
    return true;
}

template <typename T, typename Convert>
bool ReadNumbers(const Json& obj, const char* key, std::vector<T>& out, Convert convert, const char* expected,
                 std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return GameState::Mismatch(error, key, "an array");
    // Filled aside and moved in at the end, so one bad element leaves `out` as it was. The reason
    // names it, as in "field[2] is not a 64-bit integer".
    std::vector<T> values(it->size());
    size_t i = 0;
    for (const Json& v : *it) {
        if (!convert(v, values[i]))
            return GameState::Mismatch(error, std::string(key) + "[" + std::to_string(i) + "]", expected);
        ++i;
    }
    out = std::move(values);
    return true;
}
}  // namespace

// An absent key counts as success. A caller that requires one must start `out` at a value it can
// recognise, as ReadRecordedRound does.
bool GameState::ReadInt64(const Json& obj, const char* key, int64_t& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    return ToInt64(*it, out) || Mismatch(error, key, "a 64-bit integer");
}

bool GameState::ReadInt32(const Json& obj, const char* key, int32_t& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    return ToInt32(*it, out) || Mismatch(error, key, "a 32-bit integer");
}

bool GameState::ReadBool(const Json& obj, const char* key, bool& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // Numbers are not taken for flags: a 1 fails here.
    if (!it->is_boolean()) return Mismatch(error, key, "true or false");
    out = it->get<bool>();
    return true;
}

bool GameState::ReadString(const Json& obj, const char* key, std::string& out, std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return Mismatch(error, key, "a text");
    out = it->get<std::string>();
    return true;
}

bool GameState::ReadInt64Array(const Json& obj, const char* key, std::vector<int64_t>& out,
                               std::string* error) {
    return ReadNumbers(obj, key, out, ToInt64, "a 64-bit integer", error);
}

bool GameState::ReadInt32Array(const Json& obj, const char* key, std::vector<int32_t>& out,
                               std::string* error) {
    return ReadNumbers(obj, key, out, ToInt32, "a 32-bit integer", error);
}
