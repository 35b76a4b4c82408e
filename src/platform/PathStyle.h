#pragma once
// How this platform writes paths: the delimiter between folders, what else ends a
// folder part, and whether names differ by case.

#include <string_view>

namespace pellucid {

#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
// A drive ("C:") ends a folder part too.
inline constexpr std::string_view kFolderDelimiters = "\\:";
// The slash an SFV file made elsewhere may use between folders.
inline constexpr char kForeignDelimiter = '/';
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr char kPathDelimiter = '/';
inline constexpr std::string_view kFolderDelimiters = "/";
inline constexpr char kForeignDelimiter = '\\';
inline constexpr bool kNamesIgnoreCase = false;
#endif

} // namespace pellucid
