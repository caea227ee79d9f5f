#pragma once
// A multicast callback: handlers run in the order they were added,
// synchronously, inside Invoke.
//
// The handler list is copy-on-write: Add and Remove build a new list and swap
// it in, and Invoke walks the list it started with. A handler may therefore
// add or remove handlers (itself included) while it runs; the change is seen
// from the next Invoke on. The swap itself is guarded, so subscribing from
// another thread is safe too (the values the handlers read are not).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler; 0 is never handed out.
    using Token = std::uint64_t;

    Multicast() = default;
    // A copy starts without handlers: subscriptions belong to one owner.
    Multicast(const Multicast&) : Multicast() {}
    Multicast& operator=(const Multicast&) { return *this; }

    Token Add(Handler handler) {
        std::lock_guard lock(m_mutex);
        auto next = std::make_shared<List>(m_handlers ? *m_handlers : List{});
        const Token token = ++m_lastToken;
        next->push_back({token, std::move(handler)});
        m_handlers = std::move(next);
        return token;
    }

    // Removes the handler of `token`; an unknown token is ignored.
    void Remove(Token token) {
        std::lock_guard lock(m_mutex);
        if (!m_handlers) return;
        auto next = std::make_shared<List>();
        for (const auto& entry : *m_handlers) {
            if (entry.token != token) next->push_back(entry);
        }
        m_handlers = next->empty() ? nullptr : std::move(next);
    }

    bool HasHandlers() const {
        std::lock_guard lock(m_mutex);
        return m_handlers != nullptr;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_handlers;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot) entry.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_handlers;
    Token m_lastToken = 0;
};
