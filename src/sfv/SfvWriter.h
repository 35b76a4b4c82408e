#pragma once
// The exact layout of every SFV file the program writes. Lines end in CR LF.

#include "platform/Locale.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

class CommentLines;
class OutputTarget;
struct TFileEntry;

inline constexpr const char* kMakerWebAddress = "https://pellucid.app";

struct SfvHeader {
    LocalDateTime created;
    std::string versionText;
    const CommentLines* comments = nullptr; // the comment block when set
    const std::vector<TFileEntry>* fileInfo = nullptr; // the information block when set
};

std::string sfvHeaderText(const SfvHeader& header, const LocaleFormats& locale);
// One line of the information block, after its "; ".
std::string sfvInfoRow(std::string_view sizeText, std::string_view modifiedText, std::string_view path);
// listedName is the file's path relative to the SFV file's folder.
std::string sfvEntryLine(const std::string& listedName, std::uint32_t crc);
// Readers trim a leading blank or control byte and a byte-order mark, take ";" as a
// comment, break lines at CR, LF and NUL and read "\" as a folder delimiter: such
// names cannot be listed.
bool sfvLineCanHold(std::string_view listedName);
std::string sfvTrailerText(const std::string& sfvPath);

void WriteSFVHeader(OutputTarget& file, const SfvHeader& header, const LocaleFormats& locale);
void WriteSFVEntryLine(OutputTarget& file, const std::string& listedName, std::uint32_t crc);
void WriteSFVTrailer(OutputTarget& file, const std::string& sfvPath);

} // namespace pellucid
