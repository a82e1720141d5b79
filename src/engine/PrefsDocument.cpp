#include "engine/PrefsDocument.h"

#include <algorithm>
#include <charconv>

#include "engine/JournalRecord.h"

namespace {
using JournalRecord::Record;

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out = keys.empty() ? "-" : "";
    for (size_t i = 0; i < keys.size(); ++i) out += (i ? "," : "") + keys[i];
    return out;
}

std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    if (text == "-") return keys;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        keys.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return keys;
        start = comma + 1;
    }
}

}  // namespace

void PrefsDocument::Entries::Push(std::string_view item) {
    if (!ends.empty()) joined += ',';
    joined.append(item);
    ends.push_back(joined.size());
}

void PrefsDocument::Entries::Truncate(size_t n) {
    if (n >= ends.size()) return;
    joined.resize(n ? ends[n - 1] : 0);
    ends.resize(n);
}

void PrefsDocument::AppendRecord(std::string& out, char tag, const std::string& key,
                                 std::string_view payload) {
    JournalRecord::Append(out, tag, key, payload);
}

bool PrefsDocument::SetHead(const std::string& head, const std::vector<std::string>& keys) {
    std::vector<size_t> splits;
    for (const std::string& key : keys) {
        if (key.empty() || key.find_first_of(" ,\n") != std::string::npos) return false;
        const std::string hole = "\"" + key + "\":[]";
        size_t at = head.find(hole);
        if (at == std::string::npos) return false;
        splits.push_back(at + hole.size() - 1);  // between the brackets
    }
    head_ = head;
    keys_ = keys;
    splits_ = std::move(splits);
    return true;
}

bool PrefsDocument::Apply(const std::string& head, const std::vector<ListChange>& changes,
                          std::string* records) {
    if (changes.size() != keys_.size()) return false;
    for (size_t i = 0; i < changes.size(); ++i)
        if (changes[i].key != keys_[i] || changes[i].kept > items_[i].size()) return false;
    if (!SetHead(head, keys_)) return false;
    AppendRecord(*records, 'H', JoinKeys(keys_), head);
    for (size_t i = 0; i < changes.size(); ++i) {
        const ListChange& c = changes[i];
        auto& list = items_[i];
        if (c.kept < list.size()) {
            for (size_t k = c.kept; k < list.size(); ++k) itemBytes_ -= list.SizeOf(k) + 1;
            list.Truncate(c.kept);
            AppendRecord(*records, 'K', c.key, std::to_string(c.kept));
        }
        for (const std::string& item : c.added) {
            AppendRecord(*records, 'A', c.key, item);
            itemBytes_ += item.size() + 1;
            list.Push(item);
        }
    }
    AppendRecord(*records, 'C', "-", "");
    return true;
}

void PrefsDocument::Reset(const std::string& head, const std::vector<ListChange>& changes) {
    std::vector<std::string> keys;
    for (const ListChange& c : changes) keys.push_back(c.key);
    *this = PrefsDocument();
    if (!SetHead(head, keys)) SetHead(head, {});
    items_.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        for (const std::string& item : changes[i].added) {
            itemBytes_ += item.size() + 1;
            items_[i].Push(item);
        }
}

std::string PrefsDocument::Text() const {
    std::string out;
    out.reserve(Bytes() + 16);
    size_t from = 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        out.append(head_, from, splits_[i] - from);
        out += items_[i].joined;
        from = splits_[i];
    }
    out.append(head_, from, std::string::npos);
    return out;
}

std::string PrefsDocument::Compacted() const {
    std::string out;
    out.reserve(Bytes() + (2 + items_.size()) * 48);
    AppendRecord(out, 'H', JoinKeys(keys_), head_);
    for (size_t i = 0; i < keys_.size(); ++i)
        for (size_t k = 0; k < items_[i].size(); ++k) AppendRecord(out, 'A', keys_[i], items_[i].At(k));
    AppendRecord(out, 'C', "-", "");
    return out;
}

// Records come in groups, one per save, each closed by a 'C' record: a group cut off by a crash
// is dropped whole, so a head never meets the lists of another save.
bool PrefsDocument::Replay(const std::string& bytes, PrefsDocument& out, size_t* validBytes) {
    out = PrefsDocument();
    PrefsDocument next;
    size_t at = 0, good = 0;
    bool haveHead = false, pendingHead = false;
    Record r;
    auto fail = [&] { return false; };
    while (at < bytes.size() && JournalRecord::Read(bytes, at, r)) {
        bool ok = true;
        if (r.tag == 'C') {
            if (!pendingHead && !haveHead) break;
            out = next;
            haveHead = true;
            good = at;
            continue;
        }
        if (r.tag == 'H') {
            std::vector<std::string> keys = SplitKeys(r.key);
            if ((haveHead || pendingHead) && keys != next.keys_) break;
            if (!next.SetHead(std::string(r.payload, r.size), keys)) break;
            if (!haveHead && !pendingHead) next.items_.resize(next.keys_.size());
            pendingHead = true;
            continue;
        }
        if (!pendingHead && !haveHead) break;
        auto it = std::find(next.keys_.begin(), next.keys_.end(), r.key);
        if (it == next.keys_.end()) break;
        auto& list = next.items_[size_t(it - next.keys_.begin())];
        if (r.tag == 'A') {
            next.itemBytes_ += r.size + 1;
            list.Push(std::string_view(r.payload, r.size));
        } else if (r.tag == 'K') {
            size_t n = 0;
            auto [end, ec] = std::from_chars(r.payload, r.payload + r.size, n);
            ok = ec == std::errc() && end == r.payload + r.size && n <= list.size();
            if (ok) {
                for (size_t k = n; k < list.size(); ++k) next.itemBytes_ -= list.SizeOf(k) + 1;
                list.Truncate(n);
            }
        } else {
            ok = fail();
        }
        if (!ok) break;
    }
    if (validBytes) *validBytes = good;
    return haveHead;
}

std::string PrefsDocument::Compact(const std::string& bytes) {
    PrefsDocument doc;
    if (!Replay(bytes, doc, nullptr)) return bytes;
    return doc.Compacted();
}

namespace {
// Whether a whole record starts on some line at or after `from`: bytes lost in the middle of a
// file, not a tail cut off by a crash.
bool RecordFollows(const std::string& bytes, size_t from) {
    Record r;
    for (size_t at = from; at < bytes.size();) {
        size_t probe = at;
        if (JournalRecord::Read(bytes, probe, r)) return true;
        const size_t eol = bytes.find('\n', at);
        if (eol == std::string::npos) return false;
        at = eol + 1;
    }
    return false;
}
}  // namespace

PrefsDocument::Recovery PrefsDocument::Recover(const std::string* main, const std::string* backup,
                                               PrefsDocument& out) {
    Recovery r;
    size_t valid = 0;
    const bool mainOk = main && Replay(*main, out, &valid);
    r.mainValid = valid;
    if (mainOk && valid == main->size()) {
        r.ok = r.whole = true;
        return r;
    }
    if (mainOk && RecordFollows(*main, valid)) r.damagedAt = valid;
    if (backup && mainOk && backup->size() > valid && main->compare(0, valid, *backup, 0, valid) == 0) {
        std::string spliced = *backup;
        if (main->size() > backup->size()) spliced.append(*main, backup->size(), std::string::npos);
        PrefsDocument mended;
        size_t mendedValid = 0;
        if (Replay(spliced, mended, &mendedValid) && mendedValid > valid) {
            out = std::move(mended);
            r.ok = r.fromBackup = true;
            return r;
        }
    }
    if (mainOk) {
        r.ok = true;
        return r;
    }
    if (backup && Replay(*backup, out, nullptr)) r.ok = r.fromBackup = true;
    return r;
}
