#include "platform/core/PlatformLog.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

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
    Echo(type, message, stackTrace);
    // A listener that logs again would recurse without end; the inner message only reaches stderr.
    if (gDispatchDepth > 0) return;
    ++gDispatchDepth;
    struct Leave {
        ~Leave() { --gDispatchDepth; }
    } leave;
    // A listener that throws must not cost the others this message or any later one.
    std::vector<Failure> failures;
    Dispatch(message, stackTrace, type, failures, {});
    for (const Failure& failure : failures) {
        const std::string note = "A log listener threw: " + failure.what;
        Echo(Type::Error, note, {});
        std::vector<Failure> ignored;  // a listener that throws at the note is not told again
        Dispatch(note, {}, Type::Error, ignored, failures);
    }
}

void PlatformLog::Echo(Type type, std::string_view message, std::string_view stackTrace) {
    if (!gEcho) return;
    std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
}

void PlatformLog::Dispatch(std::string_view message, std::string_view stackTrace, Type type, std::vector<Failure>& failures,
                           const std::vector<Failure>& skip) {
    // In subscription order, looked up afresh after every call: a listener may unsubscribe itself
    // (or another) or subscribe a new one while we walk, and none of the others may be missed.
    auto& listeners = Listeners();
    for (int last = 0;;) {
        const auto next = std::find_if(listeners.begin(), listeners.end(), [last](const Entry& e) { return e.id > last; });
        if (next == listeners.end()) return;
        last = next->id;
        if (std::any_of(skip.begin(), skip.end(), [last](const Failure& f) { return f.id == last; })) continue;
        const Listener copy = next->listener;  // survives the listener unsubscribing itself
        try {
            copy(message, stackTrace, type);
        } catch (...) {
            failures.push_back({last, CurrentExceptionText()});
        }
    }
}

std::string PlatformLog::CurrentExceptionText() {
    // The type is read from the caught object, not from __cxa_current_exception_type, which the
    // browser build's runtime does not have; what is not a std::exception stays "exception".
    try {
        throw;
    } catch (const std::exception& e) {
        const char* name = typeid(e).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        std::string type = status == 0 && demangled != nullptr ? demangled : name;
        std::free(demangled);
        return type + ": " + e.what();
    } catch (...) {
        return "exception";
    }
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
