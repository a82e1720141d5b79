/*
 * Turns stored JSON texts back into entries for StoredList: both readers parse a text, hand it to
 * the caller's `take` and report the first refusal as false. What `take` accepted before that is
 * not undone here.
 */
#include "progress/StoredList.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace StoredListText {
bool ReadBack(const StoredEntries& stored, size_t from, size_t to,
              const std::function<bool(const Json&, std::string*)>& take, std::string* why) {
    bool ok = true;
    size_t read = 0;
    const bool readable = stored.ForEach(from, to, [&](std::string_view text) {
        // The callback cannot tell ForEach to stop, so entries after a refusal are passed over.
        if (!ok) return;
        auto j = ParseJson(std::string(text));
        if (!j) {
            if (why) *why = "an entry is no JSON";
            ok = false;
            return;
        }
        ok = take(*j, why);
        ++read;
    });
    if (!readable && why) *why = "the journal cannot be read";
    // The count catches a range that came up short: three entries out of [10, 14) give false.
    return readable && ok && read == to - from;
}

bool ParseEach(const std::vector<std::string>& texts,
               const std::function<bool(const Json&, std::string*)>& take, std::string* why) {
    for (size_t i = 0; i < texts.size(); ++i) {
        auto j = ParseJson(texts[i]);
        if (!j || !take(*j, why)) {
            if (why) *why = "[" + std::to_string(i) + "]: " + (j ? *why : std::string("no JSON"));
            return false;
        }
    }
    return true;
}

void Warn(const std::string& why) {
    Log::Warning("Older undo steps cannot be read back and are dropped: " + why);
}
}  // namespace StoredListText
