#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// The platform's own log and its message event. Game code logs through the Debug facade;
/// this is the layer below it, and where uncaught exceptions are announced.
class PlatformLog {
public:
    enum class Type { Log, Warning, Error, Exception };
    using Listener = std::function<void(std::string_view message, std::string_view stackTrace, Type type)>;

    /// Writes to standard error (unless muted) and tells every listener.
    static void Write(Type type, std::string_view message, std::string_view stackTrace = {});
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    /// Tests and headless runs can keep standard error quiet; listeners still hear everything.
    static void SetEcho(bool echo);
    static bool echo();

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& Listeners();
};

}  // namespace bs
