#pragma once
// A broken property ends the run as a crash does, so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

namespace pellucid::fuzz {

inline void require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken property: %s\n", property);
    std::abort();
}

} // namespace pellucid::fuzz
