#pragma once
// Stored values printed readably in failure messages.

#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pellucid {

inline void PrintTo(const StoredValue& value, std::ostream* out)
{
    constexpr const char* kTypes[] = {"String", "ExpandString", "Dword", "Other"};
    *out << kTypes[static_cast<int>(value.type)] << ' ';
    if (value.type == ValueType::Dword) {
        *out << value.dword;
    } else {
        *out << ::testing::PrintToString(value.text);
    }
}

} // namespace pellucid
