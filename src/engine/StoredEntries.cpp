/*
 * Opens a regular file read-only and keeps a packed index of where its entries lie. Push appends
 * two varints per entry, the gap since the previous end and the size, and sets a mark every 64
 * entries. Locate jumps to the nearest mark at or before an entry and walks on with Next; Read and
 * Bytes build on that walk. Truncate cuts the index back and restores end_, so that Push can go on
 * from there.
 */
#include "engine/StoredEntries.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Varint.h"

StoredEntries::File::~File() {
    Unmap();
    ::close(fd_);
}

std::optional<std::string_view> StoredEntries::File::Map(std::string* why) {
    Unmap();
    // mmap refuses a length of 0, so an empty file gives an empty view instead of an error.
    if (size_ == 0) return std::string_view();
    void* at = ::mmap(nullptr, size_t(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) {
        if (why) *why = std::strerror(errno);
        return std::nullopt;
    }
    map_ = at;
    return std::string_view(static_cast<const char*>(at), size_t(size_));
}

void StoredEntries::File::Unmap() {
    if (map_) ::munmap(map_, size_t(size_));
    map_ = nullptr;
}

bool StoredEntries::File::Read(uint64_t offset, size_t size, std::string& out) const {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        // pread may return less than asked, so the loop carries on from done. A result of 0 means
        // the file ended early and counts as failure; out then has its full size but is only
        // partly filled.
        const ssize_t n = ::pread(fd_, out.data() + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::shared_ptr<StoredEntries::File> StoredEntries::Open(const std::string& path, uint64_t maxBytes,
                                                         std::string* why) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<File> {
        if (why) *why = "cannot read " + path + ": " + reason;
        return nullptr;
    };
    // Non-blocking, so a pipe in place of the file cannot stall the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    std::string problem;
    // Checked on the open descriptor, not the path, so the answer is about the very file that will
    // be read.
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes)
        problem = "too large (" + std::to_string(uint64_t(st.st_size)) + " bytes, at most " +
                  std::to_string(maxBytes) + ")";
    if (!problem.empty()) {
        ::close(fd);
        return fail(problem);
    }
    return std::make_shared<File>(fd, uint64_t(st.st_size), uint64_t(st.st_dev), uint64_t(st.st_ino));
}

void StoredEntries::Push(uint64_t offset, size_t size) {
    // An offset below end_ would wrap the unsigned gap. Entries at 10 (size 5) and 16 (size 4) are
    // packed as 10, 5, 1, 4.
    if (count_ % kStride == 0) marks_.push_back({offset, packed_.size()});
    Varint::Put(packed_, offset - end_);
    Varint::Put(packed_, size);
    end_ = offset + size;
    ++count_;
}

StoredEntries::Place StoredEntries::Next(const Place& at) const {
    Place next;
    next.pos = at.pos;
    next.offset = at.offset + at.size + Varint::TakeTrusted(packed_, next.pos);
    next.size = size_t(Varint::TakeTrusted(packed_, next.pos));
    return next;
}

StoredEntries::Place StoredEntries::Locate(size_t k) const {
    const Mark& mark = marks_[k / kStride];
    Place at;
    at.pos = mark.pos;
    // The mark holds the absolute offset, so the gap is read only to step past it. Entry 130
    // starts from mark 2, which is entry 128, and takes two Next steps.
    Varint::TakeTrusted(packed_, at.pos);
    at.offset = mark.offset;
    at.size = size_t(Varint::TakeTrusted(packed_, at.pos));
    for (size_t i = k / kStride * kStride; i < k; ++i) at = Next(at);
    return at;
}

void StoredEntries::Truncate(size_t n) {
    if (n >= count_) return;
    if (n == 0) {
        packed_.clear();
        marks_.clear();
        count_ = 0;
        end_ = 0;
        return;
    }
    const Place last = Locate(n - 1);
    // last.pos is where the varints of entry n start, so the cut falls between entries. The mark
    // count rounds up: 64 entries keep 1 mark, 65 keep 2.
    packed_.resize(last.pos);
    marks_.resize((n + kStride - 1) / kStride);
    count_ = n;
    end_ = last.offset + last.size;
}

size_t StoredEntries::Bytes(size_t from, size_t to) const {
    if (from >= to) return 0;
    Place at = Locate(from);
    size_t sum = at.size;
    for (size_t k = from + 1; k < to; ++k) {
        at = Next(at);
        sum += at.size;
    }
    return sum;
}

std::optional<std::string> StoredEntries::Read(size_t k) const {
    if (k >= count_) return std::nullopt;
    const Place at = Locate(k);
    std::string out;
    if (!file_->Read(at.offset, at.size, out)) return std::nullopt;
    return out;
}
