#include "platform/core/PlatformLog.h"

#include <cstdio>

namespace bs {
namespace {
bool gEcho = true;
int gNextId = 1;
int gDispatchDepth = 0;

const char* TypeName(PlatformLog::Type type) {
    switch (type) {
        case PlatformLog::Type::Log: return "log";
        case PlatformLog::Type::Warning: return "warning";
        case PlatformLog::Type::Error: return "error";
        case PlatformLog::Type::Exception: return "exception";
    }
    return "log";
}
}  // namespace

std::vector<PlatformLog::Entry>& PlatformLog::Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

void PlatformLog::Write(Type type, std::string_view message, std::string_view stackTrace) {
    if (gEcho) {
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "  %.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    // A listener that logs again would recurse without end; the inner message only reaches stderr.
    if (gDispatchDepth > 0) return;
    ++gDispatchDepth;
    // Index loop: a listener may unsubscribe itself while we walk.
    auto& listeners = Listeners();
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        Listener copy = listeners[i].listener;
        copy(message, stackTrace, type);
    }
    --gDispatchDepth;
}

int PlatformLog::Subscribe(Listener listener) {
    const int id = gNextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void PlatformLog::Unsubscribe(int id) {
    auto& listeners = Listeners();
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void PlatformLog::SetEcho(bool echo) { gEcho = echo; }
bool PlatformLog::echo() { return gEcho; }

}  // namespace bs
