// Multicast event: handlers run in subscription order. Subscribe returns a Connection;
// a ScopedConnection unsubscribes when it dies, so long-lived events never call a dead owner.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    void Disconnect() {
        if (auto c = core_.lock()) c->Remove(id_);
        core_.reset();
    }

  private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = Connection(); }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::move(o.c_);
            o.c_ = Connection();
        }
        return *this;
    }
    // Copies are empty: a connection belongs to one owner.
    ScopedConnection(const ScopedConnection&) {}
    ScopedConnection& operator=(const ScopedConnection&) { return *this; }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }

  private:
    Connection c_;
};

// Holds several scoped connections; handy as a component member.
class ConnectionBag {
  public:
    ConnectionBag() = default;
    ConnectionBag(const ConnectionBag&) {}
    ConnectionBag& operator=(const ConnectionBag&) { return *this; }
    void Add(Connection c) { items_.emplace_back(std::move(c)); }
    void Clear() { items_.clear(); }

  private:
    std::vector<ScopedConnection> items_;
};

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    Event() : core_(std::make_shared<Core>()) {}
    // A copy (e.g. of a template's component) starts with no handlers.
    Event(const Event&) : core_(std::make_shared<Core>()) {}
    Event& operator=(const Event&) { return *this; }

    Connection Subscribe(Handler h) {
        uint64_t id = ++core_->nextId;
        core_->handlers.push_back({id, std::move(h)});
        return Connection(core_, id);
    }
    // Raising is safe while handlers subscribe or unsubscribe: a snapshot is walked and
    // removed handlers are skipped.
    void Invoke(Args... args) const {
        auto core = core_;
        std::vector<uint64_t> ids;
        ids.reserve(core->handlers.size());
        for (auto& e : core->handlers) ids.push_back(e.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(core->handlers.begin(), core->handlers.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it == core->handlers.end()) continue;
            Handler h = it->handler;  // copy: the handler may unsubscribe itself
            if (h) h(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return core_->handlers.size(); }
    void Clear() { core_->handlers.clear(); }
    // Takes over `other`'s handlers with their connections (when the object that raises an
    // event is replaced by a new one); this event's own handlers are dropped, `other` has none.
    void TakeHandlersFrom(Event& other) {
        if (&other == this) return;
        core_ = std::exchange(other.core_, std::make_shared<Core>());
    }

  private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> handlers;
        uint64_t nextId = 0;
        void Remove(uint64_t id) override {
            handlers.erase(
                std::remove_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; }),
                handlers.end());
        }
    };
    std::shared_ptr<Core> core_;
};
