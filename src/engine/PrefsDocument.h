// A large preference value kept in a file of its own: a JSON object (the head) some of whose
// arrays grow entry by entry (undo stacks). The file is a journal of records: a head, entries
// appended to a list, a list cut back to its first n entries; so a save writes what changed, not
// the whole value. Every record carries its length and a checksum, so a record cut off by a crash
// is recognised and dropped with everything after it.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StoredEntries.h"

class PrefsDocument {
  public:
    // What happened to one list since the last save: its first `kept` entries are unchanged and
    // `added` follow them (JSON texts).
    struct ListChange {
        std::string key;
        size_t kept = 0;
        std::vector<std::string> added;
    };

    // `head` is a JSON text in which each list named in `changes` stands as "key":[] (its first
    // such occurrence). Applies the changes and appends their records to `*records`; false (and
    // nothing changed) when they do not fit this document's lists, so the caller writes it anew.
    bool Apply(const std::string& head, const std::vector<ListChange>& changes, std::string* records);
    // The same, starting from an empty document; never fails.
    void Reset(const std::string& head, const std::vector<ListChange>& changes);

    // The whole value: the head with every list's entries in place.
    std::string Text() const;
    // The records of a fresh file holding this document.
    std::string Compacted() const;
    // Bytes of the value, roughly what a fresh file takes.
    size_t Bytes() const { return head_.size() + itemBytes_; }
    // The head: the value with every list standing as [].
    const std::string& Head() const { return head_; }

    // The hand-over of what Apply appended to `*records` since the last one (the caller takes the
    // records with it), or, `whole`, of the document as it stands written anew: a ticket, so the
    // entries it writes can be held as places in the file once the writer says where they landed.
    uint64_t HandOver(bool whole);
    // What Apply appended since the last hand-over is not written after all.
    void DiscardOpen() { open_ = Ticket(); }
    // A write failed: what the file holds is not known, so no ticket handed over is trusted.
    void DropTickets() { tickets_.clear(); }
    // The writer wrote the records of `tickets` (the hand-overs merged in one write, each from
    // `at[k]` in the bytes that start at `base` of `file`), or, given `journal` (the file written
    // anew, as read back; its lists are taken), a whole file. The entries it holds that are still this
    // document's are held as places in `file` from now on and their texts let go; older tickets are
    // forgotten.
    void Landed(const std::vector<uint64_t>& tickets, const std::vector<size_t>& at, uint64_t base,
                const std::shared_ptr<StoredEntries::File>& file, PrefsDocument* journal);
    // How many of list `key`'s first entries are held in a file, and where; none without such a list.
    struct StoredPart {
        std::shared_ptr<const StoredEntries> stored;
        size_t count = 0;
    };
    std::optional<StoredPart> Stored(const std::string& key) const;

    // The value with list `key` standing as [], and that list's entries: the first `storedCount`
    // read back from the journal file on demand, the rest as texts. None when it has no such list.
    // The lists named in `alsoApart` that the document has stand apart the same way, in `apart`.
    struct Split {
        std::string text;
        std::shared_ptr<const StoredEntries> stored;
        size_t storedCount = 0;
        std::vector<std::string> recent;
        struct List {
            std::string key;
            std::shared_ptr<const StoredEntries> stored;
            size_t storedCount = 0;
            std::vector<std::string> recent;
        };
        std::vector<List> apart;
    };
    std::optional<Split> SplitOut(const std::string& key,
                                  const std::vector<std::string>& alsoApart = {}) const;

    // Reads a journal; false when not even its first head is whole. `*validBytes` is the length
    // of the whole records read (less than the size when the file ends in a cut-off record).
    // Given the open file the bytes were read from, the lists' entries stay there and only their
    // places are kept; otherwise they are copied.
    static bool Replay(std::string_view bytes, PrefsDocument& out, size_t* validBytes,
                       std::shared_ptr<StoredEntries::File> file = nullptr);
    // The journal made compact (writer thread); an unreadable one is returned as it is.
    static std::string Compact(const std::string& bytes);

    // A journal read at start beside the last good copy kept with it (either may be missing).
    struct Recovery {
        bool ok = false;          // a document was read
        bool whole = false;       // the main file was read to its end: nothing to mend
        bool fromBackup = false;  // the copy's records were used, all or up to the damage
        // Where the main file holds a damaged record with whole records after it (so more was
        // lost than a crash could cut off); npos when it has none.
        size_t damagedAt = std::string::npos;
        size_t mainValid = 0;  // bytes of whole records at the start of the main file
    };
    // The newest whole state of the two: the main file's records up to any damage; where the copy
    // holds the same records up to there, the copy's bytes stand in for the damaged ones; the
    // copy alone when the main file has not even a whole first save.
    // `mainFile`, when given, is the open file `main` was read from (see Replay).
    static Recovery Recover(const std::string_view* main, const std::string_view* backup, PrefsDocument& out,
                            std::shared_ptr<StoredEntries::File> mainFile = nullptr);

  private:
    bool SetHead(const std::string& head, const std::vector<std::string>& keys);
    static void AppendRecord(std::string& out, char tag, const std::string& key, std::string_view payload);
    struct Replayed;
    static Replayed ReplayUpTo(std::string_view bytes, size_t limit, PrefsDocument& next,
                               const std::shared_ptr<StoredEntries::File>& file);
    // Each entry of list i, oldest first; false when the file holding some could not be read.
    template <typename F>
    bool ForEachEntry(size_t i, F&& f) const;

    std::string head_;
    std::vector<std::string> keys_;
    std::vector<size_t> splits_;  // where each list's "[]" opens in head_
    // A list's entries: the first `storedCount` where a journal file holds them (an undo stack
    // holds hundreds of thousands), then those not yet known to be written, joined by commas as
    // the whole value shows them, with where each ends.
    struct Entries {
        // Shared with readers of the list (SplitOut): only ever added to once it is, never cut.
        std::shared_ptr<StoredEntries> stored;
        size_t storedCount = 0;
        std::string joined;
        std::vector<size_t> ends;
        size_t size() const { return storedCount + ends.size(); }
        size_t RecentSize(size_t k) const { return ends[k] - (k ? ends[k - 1] + 1 : 0); }
        std::string_view Recent(size_t k) const {
            const size_t from = k ? ends[k - 1] + 1 : 0;
            return std::string_view(joined).substr(from, ends[k] - from);
        }
        void Push(std::string_view item);
        // Drops all but the first n; returns the bytes dropped.
        size_t Truncate(size_t n);
        // The first n texts are let go: they are held in `stored` now.
        void DropRecent(size_t n);
    };
    std::vector<Entries> items_;
    size_t itemBytes_ = 0;

    // Per list, what a hand-over writes: entries [first, first + at.size()) as (offset in the
    // records, size), and the list's size at the hand-over and the fewest it has had since.
    struct TicketList {
        size_t first = 0;
        std::vector<std::pair<size_t, size_t>> at;
        size_t count = 0;
        size_t low = 0;
    };
    struct Ticket {
        uint64_t id = 0;
        std::vector<TicketList> lists;
    };
    // List i was cut back to n: the tickets' entries from n on are no longer the document's.
    void TrimTickets(size_t i, size_t n);
    void Place(size_t i, size_t index, size_t offset, size_t size);
    void LandAppended(const Ticket& t, uint64_t base, const std::shared_ptr<StoredEntries::File>& file);
    void LandWhole(const Ticket& t, PrefsDocument& journal);
    Ticket open_;                  // since the last hand-over
    std::vector<Ticket> tickets_;  // handed over, not yet landed, oldest first
};
