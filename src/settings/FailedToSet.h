#pragma once
// The one failure every settings write reports, naming what could not be stored.

#include "Error.h"

#include <string>
#include <string_view>

namespace pellucid {

inline Error failedToSet(std::string_view name)
{
    return Error("Failed to set data for '" + std::string(name) + "'");
}

} // namespace pellucid
