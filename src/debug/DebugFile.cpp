#include "debug/DebugFile.h"

#include "platform/app/Application.h"
#include "platform/app/FileSystem.h"
#include "platform/core/PlatformLog.h"

#include <ctime>
#include <locale>
#include <sstream>
#include <iomanip>

namespace bs {
namespace {
std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An unknown LANG: the classic format is still a readable date.
    }
    out << std::put_time(&local, "%x %X");
    return out.str();
}

std::string OneLine(std::string_view message) {
    // A line per message: a message with line breaks would otherwise count as several.
    std::string text(message);
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}
}  // namespace

const char* DebugFile::Marker(LogType log) {
    switch (log) {
        case LogType::Log: return " - Log: ";
        case LogType::LogWarning: return " - LogWarning: ";
        case LogType::LogError: return " - LogError: ";
        case LogType::LogException: return " - LogException: ";
    }
    return " - Log: ";
}

std::string DebugFile::FilePath() { return Application::persistentDataPath() + kFileName; }

void DebugFile::Log(std::string_view message, LogType log) {
    if (!enabled()) return;
    const std::string path = FilePath();
    if (!FileSystem::Exists(path)) FileSystem::CreateEmpty(path);
    auto lines = FileSystem::ReadAllLines(path);
    if (!lines) {
        PlatformLog::Write(PlatformLog::Type::Log, kMissingFileMessage);
        return;
    }
    const std::string line = LocalDateTime() + Marker(log) + OneLine(message);
    const std::size_t limit = maxMessages > 0 ? static_cast<std::size_t>(maxMessages) : 1;
    if (lines->size() >= limit) {
        // Keep the newest limit - 1 lines so that the new one makes exactly `limit`, even when
        // an older run left more lines than the limit now allows.
        std::string kept;
        for (std::size_t i = lines->size() - (limit - 1); i < lines->size(); ++i) {
            kept += (*lines)[i];
            kept += '\n';
        }
        kept += line;
        kept += '\n';
        if (!FileSystem::WriteAllTextAtomic(path, kept)) PlatformLog::Write(PlatformLog::Type::Log, kMissingFileMessage);
        return;
    }
    if (!FileSystem::AppendText(path, line + "\n")) PlatformLog::Write(PlatformLog::Type::Log, kMissingFileMessage);
}

}  // namespace bs
