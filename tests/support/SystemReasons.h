#pragma once
// The system's words for the failures tests cause, as this platform says them.

#include <cerrno>
#include <cstring>
#include <string>

#ifdef _WIN32
#include "platform/windows/SystemError.h"
#endif

namespace pellucid::test {

#ifdef _WIN32
inline std::string noSuchFileReason() { return systemErrorText(ERROR_FILE_NOT_FOUND); }
inline std::string noSuchFolderReason() { return systemErrorText(ERROR_PATH_NOT_FOUND); }
inline std::string fileExistsReason() { return systemErrorText(ERROR_ALREADY_EXISTS); }
// Windows opens no folder for reading: the reader calls it what it is not.
inline std::string folderReadReason() { return kNotARegularFile; }
#else
inline std::string noSuchFileReason() { return "No such file or directory"; }
inline std::string noSuchFolderReason() { return "No such file or directory"; }
inline std::string fileExistsReason() { return "File exists"; }
inline std::string folderReadReason() { return "Is a directory"; }
#endif
inline std::string readFailureReason() { return std::strerror(EIO); }

} // namespace pellucid::test
