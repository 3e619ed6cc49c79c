/*
 * Hands messages of three severities to one DebugFile component, dropping them when there is none
 * or the application is not playing. File keeps the component it found in function statics tied to
 * the engine's serial number, so a new engine triggers a new search.
 */
#include "debug/Debug.h"

#include "debug/DebugFile.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace bs {

DebugFile* Debug::File() {
    // Found once per engine run; a file component added later is not seen, one destroyed reads as
    // absent through the handle.
    static std::uint64_t lookedUpIn = 0;
    static Handle<DebugFile> file;
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    if (lookedUpIn != engine->serial()) {
        // Stored before the search, so a search that finds nothing also counts as done and is not
        // repeated on each message.
        lookedUpIn = engine->serial();
        DebugFile* found = nullptr;
        std::vector<DebugFile*> all;
        engine->FindComponents<DebugFile>(all);
        for (DebugFile* candidate : all) {
            if (candidate->isActiveAndEnabled()) {
                found = candidate;
                break;
            }
        }
        // Assigned even when null, which clears the handle kept from an earlier engine.
        file = found;
    }
    return file.get();
}

void Debug::Log(std::string_view message, const GameObject*) {
    if (DebugFile* f = File(); f != nullptr && Application::isPlaying()) f->Log(message, DebugFile::LogType::Log);
}

void Debug::LogWarning(std::string_view message, const GameObject*) {
    if (DebugFile* f = File(); f != nullptr && Application::isPlaying()) f->Log(message, DebugFile::LogType::LogWarning);
}

void Debug::LogError(std::string_view message, const GameObject*) {
    if (DebugFile* f = File(); f != nullptr && Application::isPlaying()) f->Log(message, DebugFile::LogType::LogError);
}

}  // namespace bs
