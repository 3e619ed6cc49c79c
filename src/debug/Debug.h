#pragma once

#include <fmt/format.h>

#include <concepts>
#include <string_view>

namespace bs {

class GameObject;
class DebugFile;

/// The game's logging facade: every message goes to the rolling log file and nowhere else.
/// Without an active, enabled DebugFile in the loaded scenes (looked up once per engine run, at
/// the first call) messages are dropped. `context` is accepted for symmetry and ignored.
class Debug {
public:
    static void Log(std::string_view message, const GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const GameObject* context = nullptr);
    static void LogError(std::string_view message, const GameObject* context = nullptr);
    static void Log(const char* message, const GameObject* context = nullptr) { Log(Text(message), context); }
    static void LogWarning(const char* message, const GameObject* context = nullptr) { LogWarning(Text(message), context); }
    static void LogError(const char* message, const GameObject* context = nullptr) { LogError(Text(message), context); }

    /// Anything fmt can print (numbers, vectors with a formatter, ...).
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& message,
                                                                               const GameObject* context = nullptr) {
        Log(std::string_view(fmt::format("{}", message)), context);
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogWarning(const T& message,
                                                                                      const GameObject* context = nullptr) {
        LogWarning(std::string_view(fmt::format("{}", message)), context);
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogError(const T& message,
                                                                                    const GameObject* context = nullptr) {
        LogError(std::string_view(fmt::format("{}", message)), context);
    }

private:
    static std::string_view Text(const char* message) { return message != nullptr ? message : ""; }
    static DebugFile* File();
};

}  // namespace bs
