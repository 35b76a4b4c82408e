// Arbitrary bytes as an SFV file: reading never crashes and never lists a name or a
// comment line holding CR, LF or NUL; every name an SFV line can hold reads back
// from its entry line unchanged, checksum included.

#include "Error.h"
#include "comments/CommentLines.h"
#include "filelist/FileList.h"
#include "fuzz/Property.h"
#include "platform/PathText.h"
#include "settings/Settings.h"
#include "sfv/SfvReader.h"
#include "sfv/SfvWriter.h"
#include "support/MemorySettingsStore.h"
#include "support/PinnedLocale.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pellucid {
namespace {

using fuzz::require;

// A file list and comments whose names start from an empty folder: every listed
// name is looked up there and found missing.
struct SfvReading {
    test::RecordingView view;
    MemorySettingsStore store;
    Settings settings{store};
    LocaleFormats locale = test::pinnedLocale();
    test::TempDir folder;
    FileList files{view, settings, locale};
    CommentLines comments;

    SfvReading() { files.setListFolder(folder.path() + "/"); }

    // False when the text stops at a bad checksum field.
    bool read(std::string_view text)
    {
        try {
            parseSfvText(text, files, comments);
            return true;
        } catch (const Error&) {
            return false;
        }
    }
};

bool holdsLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void checkNoLineBreaksInside(const SfvReading& reading)
{
    for (const TFileEntry& entry : reading.files.entries())
        require(!holdsLineBreakOrNul(entry.Name), "no entry name holds CR, LF or NUL");
    // Every comment line is stored followed by CR LF.
    std::string_view text = reading.comments.text();
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        require(end != std::string_view::npos, "the comment text ends in CR LF");
        require(!holdsLineBreakOrNul(text.substr(0, end)), "no comment line holds CR, LF or NUL");
        text.remove_prefix(end + 2);
    }
}

void checkRoundTrip(SfvReading& reading, const std::string& name, std::uint32_t crc)
{
    if (!sfvLineCanHold(name))
        return;
    require(reading.read(sfvEntryLine(name, crc)), "a written entry line reads without error");
    require(reading.files.size() == 1, "a written entry line reads as one entry");
    require(reading.files[0].Name == name, "a written name reads back unchanged");
    require(reading.files[0].ExpectedCRC == crc, "a written checksum reads back unchanged");
    require(reading.files.verifyPathOf(reading.files[0]) == reading.files.listFolder() + name,
        "a written name reads back as the same file beside the SFV file");
}

} // namespace
} // namespace pellucid

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pellucid;
    static SfvReading reading;
    reading.read(std::string_view(reinterpret_cast<const char*>(data), size));
    checkNoLineBreaksInside(reading);

    // The names just read, then the input's bytes as one name with its last four as the checksum.
    const std::vector<TFileEntry> listed = reading.files.entries();
    for (const TFileEntry& entry : listed)
        checkRoundTrip(reading, entry.Name, entry.ExpectedCRC);
    FuzzedDataProvider provider(data, size);
    const auto crc = provider.ConsumeIntegral<std::uint32_t>();
    checkRoundTrip(reading, provider.ConsumeRemainingBytesAsString(), crc);
    return 0;
}
