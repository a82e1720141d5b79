#include "engine/StoredEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += char(uint8_t(v) | 0x80);
        v >>= 7;
    }
    out += char(uint8_t(v));
}

uint64_t TakeVarint(const std::string& in, size_t& at) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = uint8_t(in[at++]);
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
}
}  // namespace

StoredEntries::File::~File() {
    ::close(fd_);
}

bool StoredEntries::File::Read(uint64_t offset, size_t size, std::string& out) const {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, out.data() + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::shared_ptr<StoredEntries::File> StoredEntries::Open(const std::string& path, uint64_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) != size) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<File>(fd);
}

void StoredEntries::Push(uint64_t offset, size_t size) {
    if (count_ % kStride == 0) marks_.push_back({offset, packed_.size()});
    PutVarint(packed_, offset - end_);
    PutVarint(packed_, size);
    end_ = offset + size;
    ++count_;
}

StoredEntries::Place StoredEntries::Next(const Place& at) const {
    Place next;
    next.pos = at.pos;
    next.offset = at.offset + at.size + TakeVarint(packed_, next.pos);
    next.size = size_t(TakeVarint(packed_, next.pos));
    return next;
}

StoredEntries::Place StoredEntries::Locate(size_t k) const {
    const Mark& mark = marks_[k / kStride];
    Place at;
    at.pos = mark.pos;
    TakeVarint(packed_, at.pos);
    at.offset = mark.offset;
    at.size = size_t(TakeVarint(packed_, at.pos));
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
