#pragma once
// Lengths and cuts by characters, not bytes, for text the user's locale may write in
// UTF-8 (a thousands separator of several bytes, names in any script). Text that is
// not valid UTF-8 counts one character per byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace pellucid {

std::size_t characterCount(std::string_view text);
// The first count characters, never half of one.
std::string_view firstCharacters(std::string_view text, std::size_t count);
// Blanks before the text up to width characters; a longer text stays whole.
std::string padLeft(std::string_view text, std::size_t width);

} // namespace pellucid
