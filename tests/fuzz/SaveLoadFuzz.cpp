// libFuzzer target for the save file loader: any bytes a player's disk can hold must either load
// as a record or be refused with a FormatError, never crash or hang. A record that loads is
// fitted to its ranges, so what the game writes of it loads again, unchanged and genuine.
#include "progress/SaveGameFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static_cast<void>(bs::SaveGameFile::DigestOf(text));
    try {
        bs::SaveGameData record = bs::SaveGameFile::Read(text).record;
        record.HashOfContents = bs::SaveGameFile::DigestOf(bs::SaveGameFile::SerialiseWithoutDigest(record));
        const std::string written = bs::SaveGameFile::Serialise(record);
        const bs::SaveGameFile::Loaded again = bs::SaveGameFile::Read(written);
        if (!again.genuine || !(again.record == record)) __builtin_trap();
    } catch (const bs::SaveGameFile::FormatError&) {
        // Refused: the controller replaces such a file by a new record.
    }
    return 0;
}
