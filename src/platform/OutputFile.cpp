// What every backend's output file shares: the buffer, the failure and the whole-file write.
#include "platform/OutputFile.h"

#include "Error.h"

namespace pellucid {

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::write(std::string_view bytes)
{
    buffer_.append(bytes);
    if (buffer_.size() >= kWriteSize)
        flush();
}

void OutputFile::fail(const std::string& reason) const
{
    throw Error(failureMessage_, path_, reason);
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::optional<unsigned> permissions)
{
    try {
        OutputFile file(path, {}, permissions);
        file.write(bytes);
        file.commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace pellucid
