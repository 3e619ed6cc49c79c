// libFuzzer target for the save file loader: any bytes a player's disk can hold must either load
// as a record or be refused with a FormatError, never crash or hang. A record that loads must
// come back unchanged through a save and a second load.
#include "progress/SaveGameFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static_cast<void>(bs::SaveGameFile::DigestOf(text));
    try {
        const bs::SaveGameData record = bs::SaveGameFile::Parse(text);
        const std::string written = bs::SaveGameFile::Serialise(record);
        if (!(bs::SaveGameFile::Parse(written) == record)) __builtin_trap();
    } catch (const bs::SaveGameFile::FormatError&) {
        // Refused: the controller replaces such a file by a new record.
    }
    return 0;
}
