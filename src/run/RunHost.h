#pragma once
// What a verify, create or multi-folder run works on and reports to. The window's
// model and pellucid-cli each hold one; what a run should do comes in its options.

#include <string>

namespace pellucid {

class CommentLines;
class FileList;
class ProcessingMode;
class TCRC32;
class View;
struct LocaleFormats;

struct RunHost {
    View& view;
    FileList& files;
    CommentLines& comments;
    ProcessingMode& processing;
    TCRC32& crc;
    const LocaleFormats& locale;
    const std::string& versionText; // named in the header of every SFV file written
};

} // namespace pellucid
