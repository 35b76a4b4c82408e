#pragma once

#include <cstdint>
#include <string>

namespace pellucid {

// The value is also the index of the state's icon.
enum TEntryState : int {
    esNone = -1,
    esProcessing = 0,
    esOk = 1,
    esMissing = 2,
    esOpenError = 3,
    esCRCError = 4,
    esLongName = 5,
};

const char* stateCaption(TEntryState state); // "Ok", "CRC Error", ...; "" for none

struct TFileEntry {
    std::string Name; // as listed (Verify) or the full path (Create)
    std::uint32_t ExpectedCRC = 0;
    // Read from an SFV file: Name is relative to its folder. Else a Create entry.
    bool Listed = false;
    std::string SizeText;
    std::string ModifiedText;
    TEntryState State = esNone;
    // Why the file could not be read, or which side action was not taken and why.
    std::string Note;
};

} // namespace pellucid
