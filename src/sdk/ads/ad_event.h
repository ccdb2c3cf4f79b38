#pragma once
// An event of an ad object, in the manner of a C# event: handlers are added
// with subscribe (+=) and removed with the token it returned (-=).
//
// Main thread only. The ad networks raise these from their dispatch on the
// main thread, never from their own threads.
//
// Raising works on a snapshot of the handlers: a handler added during a raise
// is first called by the next one, and a handler removed during a raise is not
// called by it any more (a handler may remove itself while it runs). The
// event's owner must outlive a raise; the networks hold their ad for the
// whole delivery, so a handler may drop the last reference to it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vm {

namespace detail {
// Unique across the process, so that a token never removes a handler of
// another event by accident.
std::uint64_t next_ad_handler_id();
}  // namespace detail

// Names one subscription. A default token names none.
class AdHandlerToken {
  public:
    AdHandlerToken() = default;
    bool valid() const { return id_ != 0; }
    friend bool operator==(AdHandlerToken, AdHandlerToken) = default;

  private:
    template <typename...>
    friend class AdEvent;
    explicit AdHandlerToken(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

template <typename... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    [[nodiscard]] AdHandlerToken subscribe(Handler handler) {
        AdHandlerToken token(detail::next_ad_handler_id());
        entries_.push_back({token.id_, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Returns false when the token is not subscribed here; like C#'s -= of a
    // handler that is not in the list, that is not an error.
    bool unsubscribe(AdHandlerToken token) {
        auto it = find(token.id_);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    bool is_subscribed(AdHandlerToken token) const { return find(token.id_) != entries_.end(); }
    std::size_t handler_count() const { return entries_.size(); }

    // An exception from a handler leaves the raise and skips the handlers after it.
    void raise(Args... args) {
        if (entries_.empty()) return;
        // The snapshot owns the handlers, so one that unsubscribes itself is
        // not destroyed while it runs.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (find(entry.id) == entries_.end()) continue;
            (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };

    auto find(std::uint64_t id) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [id](const Entry& e) { return e.id == id; });
    }
    auto find(std::uint64_t id) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
};

}  // namespace vm
