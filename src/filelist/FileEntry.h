#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pellucid {

struct LocaleFormats;

// The value is also the index of the state's icon.
enum TEntryState : signed char {
    esNone = -1,
    esProcessing = 0,
    esOk = 1,
    esMissing = 2,
    esOpenError = 3,
    esCRCError = 4,
    esLongName = 5,
};

const char* stateCaption(TEntryState state); // "Ok", "CRC Error", ...; "" for none

// A text few entries have: those pay for it, the others hold one pointer.
class EntryNote {
public:
    EntryNote() = default;
    EntryNote(const EntryNote& other) : text_(other.empty() ? nullptr : std::make_unique<std::string>(*other.text_)) { }
    EntryNote(EntryNote&&) noexcept = default;
    EntryNote& operator=(const EntryNote& other) { return *this = other.text(); }
    EntryNote& operator=(EntryNote&&) noexcept = default;
    EntryNote& operator=(std::string text)
    {
        text_ = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
        return *this;
    }

    bool empty() const { return !text_; }
    void clear() { text_.reset(); }
    const std::string& text() const
    {
        static const std::string none;
        return text_ ? *text_ : none;
    }

private:
    std::unique_ptr<std::string> text_;
};

// One row of the file list; it holds what it shows, as numbers where it can, so
// lists of a hundred thousand entries stay small.
struct TFileEntry {
    std::string Name; // as listed (Verify) or the full path (Create)
    // Why the file could not be read, or which side action was not taken and why.
    EntryNote Note;
    std::uint64_t Size = 0; // the Size column, when Found
    std::int64_t Modified = 0; // the Modified column, when Found: seconds since the epoch
    std::uint32_t ExpectedCRC = 0;
    TEntryState State = esNone;
    // Read from an SFV file: Name is relative to its folder. Else a Create entry.
    bool Listed = false;
    bool Found = false; // something stood at its path when it was last looked at
};

inline constexpr const char* kUnknownText = "-- ?? --";

// The Size and Modified columns in the user's conventions; kUnknownText when not Found.
std::string sizeTextOf(const TFileEntry& entry, const LocaleFormats& locale);
std::string modifiedTextOf(const TFileEntry& entry, const LocaleFormats& locale);

} // namespace pellucid
