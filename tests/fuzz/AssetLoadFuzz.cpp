// libFuzzer target for the settings file and the data assets: whatever bytes a hostile file
// holds, each loader either loads it or refuses it with its own error naming the file, and
// never crashes, hangs or takes memory the file does not account for. The sound table is left
// out: it names clips by path, and a fuzzer's paths would open whatever the machine holds.
#include "platform/app/Settings.h"
#include "progress/AssetError.h"
#include "progress/DifficultyAsset.h"
#include "progress/EnemyAsset.h"
#include "progress/MissionAsset.h"
#include "progress/ShopItemAsset.h"
#include "progress/SpriteAsset.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {
// The loaders read files; each input is written to one file in a private folder, removed at exit.
struct InputFolder {
    InputFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bladespire-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        file = folder + "/input.json";
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string file;
};

template <class Load>
void Expect(Load load) {
    try {
        load();
    } catch (const bs::AssetError&) {
        // Refused with a message: the game does not start with such a file.
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFolder input;
    const std::string& path = input.file;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    Expect([&] { static_cast<void>(bs::DifficultyAsset::LoadFrom(path)); });
    Expect([&] { static_cast<void>(bs::EnemyAsset::LoadFrom(path)); });
    Expect([&] { static_cast<void>(bs::MissionAsset::LoadFrom(path)); });
    Expect([&] { static_cast<void>(bs::ShopItemAsset::LoadFrom(path)); });
    Expect([&] { static_cast<void>(bs::SpriteAsset::LoadFrom(path)); });
    std::string error;
    static_cast<void>(bs::Settings::Load(path, &error));
    return 0;
}
