#include "StandardOutput.h"

#include "Error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pellucid::cli {

void StandardOutput::commit()
{
    errno = 0;
    const bool written = std::fwrite(text_.data(), 1, text_.size(), stdout) == text_.size() && std::fflush(stdout) == 0;
    if (!written)
        throw Error("Error writing to standard output", "standard output", std::strerror(errno != 0 ? errno : EIO));
}

} // namespace pellucid::cli
