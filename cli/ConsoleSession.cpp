#include "ConsoleSession.h"

namespace pellucid::cli {

ConsoleSession::ConsoleSession(std::string versionText_) : versionText(std::move(versionText_))
{
    view.attach(processing, files);
    processing.follow(crc);
}

} // namespace pellucid::cli
