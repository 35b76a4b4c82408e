#pragma once
// Windows writes date and time formats as pictures ("dd/MM/yyyy", "h:mm:ss tt");
// LocaleFormats holds strftime patterns.

#include <string>
#include <string_view>

namespace pellucid {

std::string strftimeFromPicture(std::string_view picture);

} // namespace pellucid
