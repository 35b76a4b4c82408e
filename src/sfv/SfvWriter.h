#pragma once
// The exact layout of every SFV file the program writes. Lines end in CR LF.

#include "platform/Locale.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

class CommentLines;
class OutputFile;
struct TFileEntry;

inline constexpr const char* kMakerWebAddress = "https://pellucid.app";

struct SfvHeader {
    LocalDateTime created;
    std::string versionText;
    const CommentLines* comments = nullptr; // the comment block when set
    const std::vector<TFileEntry>* fileInfo = nullptr; // the information block when set
};

std::string sfvHeaderText(const SfvHeader& header, const LocaleFormats& locale);
std::string sfvEntryLine(const std::string& entryPath, std::uint32_t crc);
// Readers trim a leading blank or control byte, take ";" as a comment and break at CR, LF, NUL, "/" and "\".
bool sfvLineCanHold(std::string_view fileName);
std::string sfvTrailerText(const std::string& sfvPath);

void WriteSFVHeader(OutputFile& file, const SfvHeader& header, const LocaleFormats& locale);
void WriteSFVEntryLine(OutputFile& file, const std::string& entryPath, std::uint32_t crc);
void WriteSFVTrailer(OutputFile& file, const std::string& sfvPath);

} // namespace pellucid
