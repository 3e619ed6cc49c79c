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

    /// Writes to standard error (unless muted) and tells every listener. A listener that throws
    /// is reported to the others (as an error) and keeps its place; nobody else misses a message.
    static void Write(Type type, std::string_view message, std::string_view stackTrace = {});
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    /// Tests and headless runs can keep standard error quiet; listeners still hear everything.
    static void SetEcho(bool echo);
    static bool echo();
    /// "type: what()" of the exception being handled, for reports. Only inside a catch block.
    static std::string CurrentExceptionText();

private:
    struct Entry {
        int id;
        Listener listener;
    };
    struct Failure {
        int id;
        std::string what;
    };
    static std::vector<Entry>& Listeners();
    static void Echo(Type type, std::string_view message, std::string_view stackTrace);
    static void Dispatch(std::string_view message, std::string_view stackTrace, Type type, std::vector<Failure>& failures,
                         const std::vector<Failure>& skip);
};

}  // namespace bs
