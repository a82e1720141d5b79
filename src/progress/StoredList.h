// A game's own undo list beside the board snapshots (a tray, the rings): entries by value, the
// oldest of them, once a save has put them in the journal, let go from memory and read back
// from there (their JSON texts) a block at a time as undo reaches them. T reads itself with
// `static bool FromJson(const Json&, T&, std::string*)`.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/StoredEntries.h"

namespace StoredListText {
// Entries [from, to) of `stored`, each parsed and handed to `take`; false when one cannot be read
// or `take` refuses it (with the reason).
bool ReadBack(const StoredEntries& stored, size_t from, size_t to,
              const std::function<bool(const Json&, std::string*)>& take, std::string* why);
// Each of `texts` parsed and handed to `take`; false (with the reason) when one is refused.
bool ParseEach(const std::vector<std::string>& texts,
               const std::function<bool(const Json&, std::string*)>& take, std::string* why);
void Warn(const std::string& why);
}  // namespace StoredListText

template <typename T>
class StoredList {
  public:
    static constexpr size_t kWindow = 256;

    size_t size() const { return base_ + recent_.size(); }
    bool empty() const { return size() == 0; }
    void push_back(T value) { recent_.push_back(std::move(value)); }
    // Entry i: read back from the file when it is held there (a default one, logged, when it
    // cannot be read).
    T operator[](size_t i) const {
        if (i >= base_) return recent_[i - base_];
        T out{};
        std::string why;
        if (!StoredListText::ReadBack(*stored_, i, i + 1, Reader(out), &why)) StoredListText::Warn(why);
        return out;
    }
    // The newest entry, taken off; false when the list is empty, or when the part held in the
    // file cannot be read back (it is then dropped, and logged).
    bool Pop(T& out) {
        if (empty()) return false;
        if (recent_.empty() && !Refill()) return false;
        out = std::move(recent_.back());
        recent_.pop_back();
        return true;
    }
    void clear() {
        std::vector<T>().swap(recent_);
        stored_.reset();
        base_ = 0;
    }
    void assign(std::vector<T> values) {
        clear();
        recent_ = std::move(values);
    }
    // Entry i's text as the file holds it; none when it is in memory.
    std::optional<std::string> StoredText(size_t i) const {
        if (i >= base_) return std::nullopt;
        return stored_->Read(i);
    }
    size_t StoredCount() const { return base_; }
    // The first `count` entries of `stored` become the oldest, followed by `texts` (read now);
    // false, and the list unchanged, when a text cannot be read.
    bool Attach(std::shared_ptr<const StoredEntries> stored, size_t count,
                const std::vector<std::string>& texts, std::string* why) {
        std::vector<T> parsed;
        parsed.reserve(texts.size());
        auto take = [&](const Json& j, std::string* reason) {
            parsed.emplace_back();
            return T::FromJson(j, parsed.back(), reason);
        };
        if (!StoredListText::ParseEach(texts, take, why)) return false;
        clear();
        recent_ = std::move(parsed);
        if (stored && count) {
            base_ = std::min(count, stored->size());
            stored_ = std::move(stored);
        }
        return true;
    }
    // A check for entries read back from the file (a board sets its own): one that fails ends
    // the list there, as one that cannot be read does.
    using Check = std::function<bool(const T&, std::string*)>;
    void SetReadBackCheck(Check check) const { check_ = std::move(check); }
    // Every entry, oldest first (those in the file read back).
    std::vector<T> ToVector() const {
        std::vector<T> out;
        out.reserve(size());
        for (size_t i = 0; i < size(); ++i) out.push_back((*this)[i]);
        return out;
    }
    // The first `count` entries of `stored` are this list's first `count`, as written out: all
    // but the newest few are let go from memory, a window at a time.
    void Release(std::shared_ptr<const StoredEntries> stored, size_t count) {
        if (!stored || recent_.size() < 2 * kWindow) return;
        const size_t to = std::min({count, stored->size(), size() - kWindow});
        if (to <= base_) return;
        recent_.erase(recent_.begin(), recent_.begin() + std::ptrdiff_t(to - base_));
        // A list read whole at start gives its room back once the file holds it.
        if (recent_.capacity() > 4 * recent_.size()) recent_.shrink_to_fit();
        stored_ = std::move(stored);
        base_ = to;
    }

  private:
    std::function<bool(const Json&, std::string*)> Reader(T& out) const {
        return [this, &out](const Json& j, std::string* why) {
            return T::FromJson(j, out, why) && (!check_ || check_(out, why));
        };
    }
    bool Refill() {
        const size_t from = base_ > kWindow ? base_ - kWindow : 0;
        std::vector<T> block;
        block.reserve(base_ - from);
        std::string why;
        const bool ok = StoredListText::ReadBack(
            *stored_, from, base_,
            [&](const Json& j, std::string* reason) {
                block.emplace_back();
                return T::FromJson(j, block.back(), reason) && (!check_ || check_(block.back(), reason));
            },
            &why);
        if (!ok) {
            StoredListText::Warn(why);
            stored_.reset();
            base_ = 0;
            return false;
        }
        recent_.insert(recent_.begin(), std::make_move_iterator(block.begin()),
                       std::make_move_iterator(block.end()));
        base_ = from;
        if (base_ == 0) stored_.reset();
        return true;
    }

    std::vector<T> recent_;  // entries [base_, size())
    std::shared_ptr<const StoredEntries> stored_;
    size_t base_ = 0;
    mutable Check check_;
};
