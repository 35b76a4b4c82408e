#pragma once
// The version the build gives every executable (major, minor, release, build), from
// the project's own numbers rather than from what the executable carries.

#include <array>

namespace pellucid::test {

inline constexpr std::array<int, 4> kBuiltVersion = {PELLUCID_BUILT_VERSION};

} // namespace pellucid::test
