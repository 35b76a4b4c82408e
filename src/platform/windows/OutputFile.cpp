#include "platform/OutputFile.h"

#include "Error.h"
#include "platform/PathText.h"
#include "platform/windows/SystemError.h"

#include <utility>

namespace pellucid {

namespace {

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Anything but a file or a link at the path stays as it is. Gives why the path cannot
// be written, or nothing when it can.
std::string whyNotReplaceable(const std::string& path)
{
    if (path.empty())
        return systemErrorText(ERROR_PATH_NOT_FOUND);
    if (fileNamePart(path).empty())
        return kNotARegularFile;
    const ScopedHandle existing(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!existing.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::string() : systemErrorText(error);
    }
    BY_HANDLE_FILE_INFORMATION info;
    // A device ("NUL") is no disk file; a folder would be replaced with everything in it.
    if (GetFileType(existing.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(existing.get(), &info)
        || ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)))
        return kNotARegularFile;
    return {};
}

// A new hidden file beside path, never opened over something already there.
HANDLE createTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    static unsigned created = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = std::string(folderPart(path)) + ".pellucid-" + std::to_string(GetCurrentProcessId()) + "-"
            + std::to_string(created++) + ".tmp";
        const HANDLE file = CreateFileA(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

// Windows files take the access rules of their folder: permissions are not applied.
OutputFile::OutputFile(std::string path, std::string failureMessage, std::optional<unsigned> permissions)
    : path_(std::move(path)), failureMessage_(std::move(failureMessage)), permissions_(permissions)
{
    if (const std::string reason = whyNotReplaceable(path_); !reason.empty())
        fail(reason);
    const HANDLE file = createTemporaryBeside(path_, temporaryPath_);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        temporaryPath_.clear();
        fail(systemErrorText(error));
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    buffer_.reserve(kWriteSize);
}

void OutputFile::flush()
{
    if (!writeAll(asHandle(handle_), buffer_))
        fail(systemErrorText(GetLastError()));
    buffer_.clear();
}

void OutputFile::commit()
{
    flush();
    const HANDLE file = asHandle(std::exchange(handle_, -1));
    DWORD error = FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    if (error != ERROR_SUCCESS)
        fail(systemErrorText(error));
    // Checked again: something other than a file may have been put there meanwhile.
    if (const std::string reason = whyNotReplaceable(path_); !reason.empty())
        fail(reason);
    // The file takes the place of the old one as an ordinary, visible file.
    if (!SetFileAttributesA(temporaryPath_.c_str(), FILE_ATTRIBUTE_NORMAL)
        || !MoveFileExA(temporaryPath_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(systemErrorText(GetLastError()));
    temporaryPath_.clear();
}

void OutputFile::discard()
{
    if (handle_ != -1)
        CloseHandle(asHandle(std::exchange(handle_, -1)));
    if (!temporaryPath_.empty())
        DeleteFileA(temporaryPath_.c_str());
    temporaryPath_.clear();
}

} // namespace pellucid
