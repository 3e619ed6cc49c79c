#pragma once

#include "platform/core/PlatformLog.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bs {

/// A list of callbacks a widget calls (a button's click, a slider's value change). Listeners may
/// add or remove listeners, destroy the widget or the screen it is on, and throw while the list
/// is being called: removals take effect at once (a removed listener is not called any more),
/// additions from the next call, and an exception is logged and the next listener still runs.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    /// Returns an id for RemoveListener.
    Id AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(Id id) {
        for (Entry& e : entries_) {
            if (e.id == id) e.listener.reset();
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.listener.reset();
        Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.listener ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        // Only those present when the call began; each one is held while it runs, so a listener
        // that removes itself (or all) is not destroyed under its own feet.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Listener> held = entries_[i].listener;
            if (!held) continue;
            try {
                (*held)(args...);
            } catch (const std::exception& e) {
                PlatformLog::Write(PlatformLog::Type::Exception, std::string("UI callback threw: ") + e.what());
            } catch (...) {
                PlatformLog::Write(PlatformLog::Type::Exception, "UI callback threw");
            }
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
    };
    void Compact() {
        if (depth_ > 0) return;  // indices must hold while a call is under way
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace bs
