// Where a journal file holds the entries of one list: a few bytes an entry (varints), read back
// from the file when asked, so a list hundreds of thousands of entries long costs no memory for
// its text. The file is held open: the journal is only ever appended to or replaced by rename,
// so the bytes it held when read stay where they were for as long as this object lives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StoredEntries {
  public:
    // An open file; closed with the last list that reads from it.
    class File {
      public:
        File(int fd, uint64_t size, uint64_t device = 0, uint64_t inode = 0)
            : fd_(fd), size_(size), device_(device), inode_(inode) {}
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        bool Read(uint64_t offset, size_t size, std::string& out) const;
        // The whole file, mapped until Unmap: read once at start without a copy on the heap.
        std::optional<std::string_view> Map(std::string* why);
        void Unmap();
        // Its size when opened.
        uint64_t Size() const { return size_; }
        bool SameFile(const File& other) const { return device_ == other.device_ && inode_ == other.inode_; }
        bool Is(uint64_t device, uint64_t inode) const { return device_ == device && inode_ == inode; }

      private:
        int fd_;
        uint64_t size_;
        uint64_t device_, inode_;
        void* map_ = nullptr;
    };
    // The regular file at `path`, of at most `maxBytes`; null, with the reason, otherwise.
    static std::shared_ptr<File> Open(const std::string& path, uint64_t maxBytes, std::string* why);

    explicit StoredEntries(std::shared_ptr<File> file) : file_(std::move(file)) {}

    size_t size() const { return count_; }
    const std::shared_ptr<File>& file() const { return file_; }
    // Entries are added in the order of their place in the file, none before where the last ends.
    void Push(uint64_t offset, size_t size);
    void Truncate(size_t n);
    // The bytes of entries [from, to).
    size_t Bytes(size_t from, size_t to) const;
    // Entries [from, to) read in order, a block of the file at a time; false when the file
    // cannot be read (the list is then unusable from `from` on).
    template <typename F>
    bool ForEach(size_t from, size_t to, F&& f) const;
    std::optional<std::string> Read(size_t k) const;

  private:
    struct Place {
        uint64_t offset = 0;
        size_t size = 0;
        size_t pos = 0;  // where the next entry's varints start
    };
    Place Locate(size_t k) const;
    Place Next(const Place& at) const;

    static constexpr size_t kStride = 64;
    struct Mark {
        uint64_t offset;
        size_t pos;
    };
    std::shared_ptr<File> file_;
    std::string packed_;       // per entry: the gap after the previous entry, then the size
    std::vector<Mark> marks_;  // every kStride-th entry's offset and place in packed_
    size_t count_ = 0;
    uint64_t end_ = 0;  // where the last entry ends
};

template <typename F>
bool StoredEntries::ForEach(size_t from, size_t to, F&& f) const {
    constexpr uint64_t kBlock = 1 << 20;
    std::string block;
    Place at = from < to ? Locate(from) : Place{};
    for (size_t k = from; k < to;) {
        // As many entries as fit a block (at least one) are read at once.
        const uint64_t start = at.offset;
        std::vector<Place> run{at};
        size_t last = k;
        while (last + 1 < to) {
            Place next = Next(run.back());
            if (next.offset + next.size - start > kBlock) break;
            run.push_back(next);
            ++last;
        }
        if (!file_->Read(start, size_t(run.back().offset + run.back().size - start), block)) return false;
        for (const Place& p : run) f(std::string_view(block).substr(size_t(p.offset - start), p.size));
        k = last + 1;
        if (k < to) at = Next(run.back());
    }
    return true;
}
