#pragma once
// The desktop entry and MIME package from resources/, built in so the program can
// install them for one user when the system has none.

#include <string_view>

namespace pellucid {

std::string_view shippedDesktopEntry();
std::string_view shippedMimePackage();

} // namespace pellucid
