/*
 * Holds a JSON value as a head text with some arrays lifted out of it, and writes changes to those
 * arrays as journal records instead of rewriting the value. Apply checks a change, updates the
 * lists and appends one group of records; HandOver gives that group a ticket, and Landed later
 * swaps the entries' texts for places in the file. Replay and Recover go the other way, from
 * journal bytes to a document, while Text and Compacted write it out whole. keys_, splits_ and
 * items_ run in parallel, one slot per list.
 */
#include "engine/PrefsDocument.h"

#include <algorithm>
#include <charconv>

#include "engine/JournalRecord.h"
#include "engine/Log.h"

namespace {
using JournalRecord::Record;

// No keys become "-", which SplitKeys turns back into an empty list; "a,b" gives two keys.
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
        // For the last key comma is npos, so the length is huge and substr stops at the end of the
        // text. An empty text gives one empty key, which SetHead refuses.
        keys.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return keys;
        start = comma + 1;
    }
}

}  // namespace

void PrefsDocument::Entries::Push(std::string_view item) {
    // Asks ends, not joined, whether an entry came before, since an empty first entry leaves
    // joined empty. Pushing ab and c gives "ab,c" with ends 2 and 4.
    if (!ends.empty()) joined += ',';
    joined.append(item);
    ends.push_back(joined.size());
}

size_t PrefsDocument::Entries::Truncate(size_t n) {
    if (n >= size()) return 0;
    size_t dropped = 0;
    // With 3 stored and 2 recent entries, n = 4 keeps one recent text; n = 2 keeps none and lowers
    // storedCount to 2.
    const size_t keepRecent = n > storedCount ? n - storedCount : 0;
    for (size_t k = keepRecent; k < ends.size(); ++k) dropped += RecentSize(k) + 1;
    joined.resize(keepRecent ? ends[keepRecent - 1] : 0);
    ends.resize(keepRecent);
    if (n < storedCount) {
        // Only the count falls: the stored list may be shared with readers, so it is left uncut
        // and is longer than storedCount from here on. One byte per entry is added for its comma,
        // as itemBytes_ counts it.
        dropped += stored->Bytes(n, storedCount) + (storedCount - n);
        storedCount = n;
    }
    return dropped;
}

void PrefsDocument::Entries::DropRecent(size_t n) {
    if (n == 0) return;
    if (n >= ends.size()) {
        // Given back, not kept as capacity: a long run's texts would otherwise stay reserved.
        std::string().swap(joined);
        std::vector<size_t>().swap(ends);
        return;
    }
    // The cut takes the comma after the last dropped text too. For "ab,c,def" with ends 2, 4, 8
    // and n = 1 it is 3, leaving "c,def" with ends 1 and 5.
    const size_t cut = ends[n - 1] + 1;
    joined.erase(0, cut);
    ends.erase(ends.begin(), ends.begin() + std::ptrdiff_t(n));
    for (size_t& end : ends) end -= cut;
}

template <typename F>
bool PrefsDocument::ForEachEntry(size_t i, F&& f) const {
    const Entries& list = items_[i];
    if (list.storedCount && !list.stored->ForEach(0, list.storedCount, f)) return false;
    for (size_t k = 0; k < list.ends.size(); ++k) f(list.Recent(k));
    return true;
}

void PrefsDocument::AppendRecord(std::string& out, char tag, const std::string& key,
                                 std::string_view payload) {
    JournalRecord::Append(out, tag, key, payload);
}

// Gathers the splits aside and assigns the members last, so a refused key leaves the document as
// it was. Keys must come in the order their lists stand in the head, because Text copies the head
// forward from split to split.
bool PrefsDocument::SetHead(const std::string& head, const std::vector<std::string>& keys) {
    std::vector<size_t> splits;
    for (const std::string& key : keys) {
        if (key.empty() || key.find_first_of(" ,\n") != std::string::npos) return false;
        const std::string hole = "\"" + key + "\":[]";
        size_t at = head.find(hole);
        if (at == std::string::npos) return false;
        // In {"u":[]} the hole starts at 1 and is 6 long, so the split is 6, the index of the
        // closing bracket.
        splits.push_back(at + hole.size() - 1);  // between the brackets
    }
    head_ = head;
    keys_ = keys;
    splits_ = std::move(splits);
    return true;
}

// Whatever can refuse the change is tested before a list or a record is touched. The changes must
// name every list in the order of keys_, including unchanged ones, whose kept is then the full
// size.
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
        // The cut is recorded before the additions because a replay applies records in order, and
        // the new entries belong right after the kept ones.
        if (c.kept < list.size()) {
            itemBytes_ -= list.Truncate(c.kept);
            TrimTickets(i, c.kept);
            AppendRecord(*records, 'K', c.key, std::to_string(c.kept));
        }
        for (const std::string& item : c.added) {
            AppendRecord(*records, 'A', c.key, item);
            // One byte closes the record after the payload, hence the - 1: if records is 50 long
            // after the append and the item 4, the item starts at 45. This must run before Push,
            // while list.size() is still the new entry's index.
            Place(i, list.size(), records->size() - item.size() - 1, item.size());
            itemBytes_ += item.size() + 1;
            list.Push(item);
        }
    }
    AppendRecord(*records, 'C', "-", "");
    return true;
}

// Uses only added and ignores kept, as there is nothing to keep. The assignment also drops the
// open ticket and those handed over, so a late report of an earlier write matches nothing. No
// records are made here; Compacted gives them.
void PrefsDocument::Reset(const std::string& head, const std::vector<ListChange>& changes) {
    std::vector<std::string> keys;
    for (const ListChange& c : changes) keys.push_back(c.key);
    *this = PrefsDocument();
    // With no keys SetHead has nothing to refuse, so the head is stored either way.
    if (!SetHead(head, keys)) SetHead(head, {});
    items_.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        for (const std::string& item : changes[i].added) {
            itemBytes_ += item.size() + 1;
            items_[i].Push(item);
        }
}

namespace {
// Shared by all documents and never set back, so Reset does not lead to reused ids. The first id
// is 1, which leaves 0 for Landed to mean that no ticket matched.
uint64_t g_lastTicket = 0;
// Hand-overs a writer that never reports back (a tool without a frame loop) may leave.
constexpr size_t kMaxTickets = 1024;
}  // namespace

void PrefsDocument::Place(size_t i, size_t index, size_t offset, size_t size) {
    if (open_.lists.size() <= i) open_.lists.resize(items_.size());
    TicketList& list = open_.lists[i];
    // One starting index is enough because the placed entries are consecutive; TrimTickets keeps
    // them so by cutting the tail whenever the list is cut.
    if (list.at.empty()) list.first = index;
    list.at.emplace_back(offset, size);
}

void PrefsDocument::TrimTickets(size_t i, size_t n) {
    auto trim = [&](Ticket& t) {
        if (i >= t.lists.size()) return;
        TicketList& list = t.lists[i];
        // With first = 5 and three entries, a cut to 6 leaves one of them and a cut to 3 leaves
        // none.
        if (list.first + list.at.size() > n) list.at.resize(n > list.first ? n - list.first : 0);
        list.low = std::min(list.low, n);
    };
    trim(open_);
    for (Ticket& t : tickets_) trim(t);
}

uint64_t PrefsDocument::HandOver(bool whole) {
    Ticket t = std::move(open_);
    open_ = Ticket();
    t.id = ++g_lastTicket;
    t.lists.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        // A whole rewrite does not write the open records, so offsets into them would mean nothing
        // in the new file.
        if (whole) t.lists[i].at.clear();
        t.lists[i].count = t.lists[i].low = items_[i].size();
    }
    // Entries of a forgotten ticket, and later ones behind that gap, stay in memory as texts until
    // a whole file lands.
    if (tickets_.size() >= kMaxTickets) tickets_.erase(tickets_.begin());
    tickets_.push_back(std::move(t));
    return tickets_.back().id;
}

void PrefsDocument::LandAppended(const Ticket& t, uint64_t base,
                                 const std::shared_ptr<StoredEntries::File>& file) {
    for (size_t i = 0; i < t.lists.size() && i < items_.size(); ++i) {
        const TicketList& placed = t.lists[i];
        Entries& list = items_[i];
        // Only right after what the file is known to hold: an earlier hand-over not yet landed
        // (or never to land) leaves a gap the texts still fill.
        if (placed.at.empty() || placed.first != list.storedCount) continue;
        if (list.storedCount == 0) {
            list.stored = std::make_shared<StoredEntries>(file);
        } else {
            if (!list.stored->file()->SameFile(*file)) continue;
            // Entries past the kept ones may still be read by whoever shares the list: they get
            // a copy to cut, never this one.
            if (list.stored->size() != list.storedCount) {
                if (list.stored.use_count() > 1) list.stored = std::make_shared<StoredEntries>(*list.stored);
                list.stored->Truncate(list.storedCount);
            }
        }
        // Here base is where this ticket's records start in the file. With 10 entries stored and a
        // ticket of 3 whose first is 10, storedCount becomes 13 and three texts are let go.
        for (const auto& [offset, size] : placed.at) list.stored->Push(base + offset, size);
        list.storedCount += placed.at.size();
        list.DropRecent(placed.at.size());
    }
}

void PrefsDocument::LandWhole(const Ticket& t, PrefsDocument& journal) {
    if (journal.keys_ != keys_) return;
    for (size_t i = 0; i < t.lists.size() && i < items_.size(); ++i) {
        Entries& got = journal.items_[i];
        Entries& list = items_[i];
        // A list of 100 at the hand-over, since cut to 80 and grown to 90, has low 80: the first
        // 80 come from the file and the last 10 stay texts.
        const size_t keep = t.lists[i].low;
        // The file holds the list as it was at the hand-over; what is still the same since is
        // taken from there.
        if (!got.stored || got.storedCount != t.lists[i].count || !got.ends.empty()) continue;
        if (keep < list.storedCount || keep > list.size()) continue;
        got.stored->Truncate(keep);
        list.DropRecent(keep - list.storedCount);
        list.stored = std::move(got.stored);
        list.storedCount = keep;
    }
}

// Tickets not found are skipped. The others must come in the order they were written, because
// LandAppended takes a ticket only when it starts where the stored part ends.
void PrefsDocument::Landed(const std::vector<uint64_t>& tickets, const std::vector<size_t>& at, uint64_t base,
                           const std::shared_ptr<StoredEntries::File>& file, PrefsDocument* journal) {
    auto find = [&](uint64_t id) {
        return std::find_if(tickets_.begin(), tickets_.end(), [&](const Ticket& t) { return t.id == id; });
    };
    uint64_t newest = 0;
    for (size_t k = 0; k < tickets.size(); ++k) {
        auto it = find(tickets[k]);
        if (it == tickets_.end()) continue;
        newest = std::max(newest, it->id);
        if (file && !journal && k < at.size()) LandAppended(*it, base + at[k], file);
    }
    if (newest == 0) return;
    // A whole file holds the document as the newest hand-over written into it left it.
    if (journal) LandWhole(*find(newest), *journal);
    std::erase_if(tickets_, [&](const Ticket& t) { return t.id <= newest; });
}

std::optional<PrefsDocument::StoredPart> PrefsDocument::Stored(const std::string& key) const {
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return std::nullopt;
    const Entries& list = items_[size_t(it - keys_.begin())];
    // The pointer is null while nothing has been stored, and after a cut the list behind it may
    // hold more than storedCount entries, so readers must go by the count.
    return StoredPart{list.stored, list.storedCount};
}

std::string PrefsDocument::Text() const {
    std::string out;
    out.reserve(Bytes() + 16);
    size_t from = 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        out.append(head_, from, splits_[i] - from);
        // One flag spans stored and recent entries, so the comma between the two parts is not
        // missed: {"u":[]} with entries 1 and 2 becomes {"u":[1,2]}.
        bool first = true;
        if (!ForEachEntry(i, [&](std::string_view item) {
                if (!first) out += ',';
                out.append(item);
                first = false;
            }))
            Log::Warning("Saved data \"" + keys_[i] + "\" could not be read back from its journal");
        from = splits_[i];
    }
    out.append(head_, from, std::string::npos);
    return out;
}

std::optional<PrefsDocument::Split> PrefsDocument::SplitOut(const std::string& key,
                                                            const std::vector<std::string>& alsoApart) const {
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) return std::nullopt;
    const size_t at = size_t(it - keys_.begin());
    Split split;
    const Entries& list = items_[at];
    split.stored = list.stored;
    split.storedCount = list.storedCount;
    // Recent returns a view into joined, which a later Push or cut can invalidate, so the texts
    // are copied.
    for (size_t k = 0; k < list.ends.size(); ++k) split.recent.emplace_back(list.Recent(k));
    // The other lists are written out in place; those apart stand empty.
    PrefsDocument rest;
    rest.head_ = head_;
    rest.keys_ = keys_;
    rest.splits_ = splits_;
    // The copies share the stored lists by pointer and duplicate only the recent texts. itemBytes_
    // stays 0 in rest, which only makes Text reserve less.
    rest.items_ = items_;
    rest.items_[at] = Entries();
    for (const std::string& other : alsoApart) {
        auto found = std::find(keys_.begin(), keys_.end(), other);
        if (found == keys_.end() || found == it) continue;
        const Entries& entries = items_[size_t(found - keys_.begin())];
        Split::List& part = split.apart.emplace_back();
        part.key = other;
        part.stored = entries.stored;
        part.storedCount = entries.storedCount;
        for (size_t k = 0; k < entries.ends.size(); ++k) part.recent.emplace_back(entries.Recent(k));
        rest.items_[size_t(found - keys_.begin())] = Entries();
    }
    split.text = rest.Text();
    return split;
}

std::string PrefsDocument::Compacted() const {
    std::string out;
    out.reserve(Bytes() + (2 + items_.size()) * 48);
    AppendRecord(out, 'H', JoinKeys(keys_), head_);
    for (size_t i = 0; i < keys_.size(); ++i)
        if (!ForEachEntry(i, [&](std::string_view item) { AppendRecord(out, 'A', keys_[i], item); }))
            Log::Warning("Saved data \"" + keys_[i] + "\" could not be read back from its journal");
    AppendRecord(out, 'C', "-", "");
    return out;
}

// Records come in groups, one per save, each closed by a 'C' record: a group cut off by a crash
// is dropped whole, so a head never meets the lists of another save.
struct PrefsDocument::Replayed {
    bool haveHead = false;
    size_t good = 0;     // the end of the last whole group
    bool clean = false;  // nothing was read after it
};

PrefsDocument::Replayed PrefsDocument::ReplayUpTo(std::string_view bytes, size_t limit, PrefsDocument& next,
                                                  const std::shared_ptr<StoredEntries::File>& file) {
    Replayed out;
    size_t at = 0;
    bool pendingHead = false;
    Record r;
    // Read moves at past the record, so the last test turns away a record that ends beyond limit.
    while (at < limit && JournalRecord::Read(bytes, at, r) && at <= limit) {
        out.clean = false;
        bool ok = true;
        if (r.tag == 'C') {
            if (!pendingHead && !out.haveHead) break;
            out.haveHead = out.clean = true;
            out.good = at;
            continue;
        }
        if (r.tag == 'H') {
            std::vector<std::string> keys = SplitKeys(r.key);
            // The first head fixes the lists, since items_ is laid out by its keys; later heads
            // may change only the text around them.
            if ((out.haveHead || pendingHead) && keys != next.keys_) break;
            if (!next.SetHead(std::string(r.payload, r.size), keys)) break;
            if (!out.haveHead && !pendingHead) {
                next.items_.resize(next.keys_.size());
                if (file)
                    for (Entries& list : next.items_) list.stored = std::make_shared<StoredEntries>(file);
            }
            pendingHead = true;
            continue;
        }
        if (!pendingHead && !out.haveHead) break;
        auto it = std::find(next.keys_.begin(), next.keys_.end(), r.key);
        if (it == next.keys_.end()) break;
        auto& list = next.items_[size_t(it - next.keys_.begin())];
        if (r.tag == 'A') {
            next.itemBytes_ += r.size + 1;
            if (file) {
                // The distance from the start of bytes serves as the place in the file, so bytes
                // must begin at the file's first byte.
                list.stored->Push(uint64_t(r.payload - bytes.data()), r.size);
                ++list.storedCount;
            } else {
                list.Push(std::string_view(r.payload, r.size));
            }
        } else if (r.tag == 'K') {
            size_t n = 0;
            auto [end, ec] = std::from_chars(r.payload, r.payload + r.size, n);
            // The whole payload must be a number within the list: 12x is refused, and so is 13 for
            // a list of 12.
            ok = ec == std::errc() && end == r.payload + r.size && n <= list.size();
            if (ok) {
                // Truncate sizes the dropped entries from stored, so it must run before stored
                // itself is cut. That cut is allowed because this list was made here and has no
                // other reader yet.
                next.itemBytes_ -= list.Truncate(n);
                if (file) list.stored->Truncate(n);
            }
        } else {
            ok = false;
        }
        if (!ok) break;
    }
    if (!out.haveHead) out.clean = false;
    return out;
}

bool PrefsDocument::Replay(std::string_view bytes, PrefsDocument& out, size_t* validBytes,
                           std::shared_ptr<StoredEntries::File> file) {
    out = PrefsDocument();
    Replayed r = ReplayUpTo(bytes, bytes.size(), out, file);
    // Records read after the last whole group are undone by reading again up to its end: cheaper
    // than keeping a copy of the document at every group.
    if (r.haveHead && !r.clean) {
        out = PrefsDocument();
        r = ReplayUpTo(bytes, r.good, out, file);
    }
    // Without one whole group the half-read lists are thrown away, and the valid length is 0.
    if (!r.haveHead) out = PrefsDocument();
    if (validBytes) *validBytes = r.good;
    return r.haveHead;
}

std::string PrefsDocument::Compact(const std::string& bytes) {
    PrefsDocument doc;
    if (!Replay(bytes, doc, nullptr)) return bytes;
    return doc.Compacted();
}

namespace {
// Whether a whole record starts on some line at or after `from`: bytes lost in the middle of a
// file, not a tail cut off by a crash.
bool RecordFollows(std::string_view bytes, size_t from) {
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

PrefsDocument::Recovery PrefsDocument::Recover(const std::string_view* main, const std::string_view* backup,
                                               PrefsDocument& out,
                                               std::shared_ptr<StoredEntries::File> mainFile) {
    Recovery r;
    size_t valid = 0;
    const bool mainOk = main && Replay(*main, out, &valid, std::move(mainFile));
    r.mainValid = valid;
    if (mainOk && valid == main->size()) {
        r.ok = r.whole = true;
        return r;
    }
    if (mainOk && RecordFollows(*main, valid)) r.damagedAt = valid;
    // Splicing needs a backup that reaches past the damage and matches the main file byte for byte
    // before it.
    if (backup && mainOk && backup->size() > valid && main->compare(0, valid, *backup, 0, valid) == 0) {
        std::string spliced(*backup);
        // With a main file of 1000 bytes and a backup of 800, the first 800 come from the backup
        // and the last 200 from the main file.
        if (main->size() > backup->size()) spliced.append(main->substr(backup->size()));
        PrefsDocument mended;
        size_t mendedValid = 0;
        // Replayed without a file, so entries are kept as texts: part of these bytes is not what
        // the main file holds. Unless this reads further than the main file did, out keeps the
        // main file's state.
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
