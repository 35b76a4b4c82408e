#pragma once
// The settings file's text: a list of sections, one per key, each holding
// "name=type:payload" lines:
//
//   [PELLUCID]
//   FinalConfirmation=dword:1
//   DefaultSFVFileNameFrom=sz:F
//   Command=expand_sz:%25HOME%25/bin/tool
//   Blob=hex:0A,FF
//
// Key names, value names and text payloads escape every byte that is a control
// byte, non-ASCII or one of % = [ ] # as %XX, so any bytes round-trip and each line
// stays plain printable ASCII. Lines that do not parse are skipped, as is a last
// line without its newline (the file was cut short); writing drops them.

#include "settings/SettingsStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pellucid {

using SettingsSection = std::map<std::string, StoredValue, std::less<>>;
using SettingsDocument = std::map<std::string, SettingsSection, std::less<>>;

SettingsDocument parseSettingsText(std::string_view text);
std::string serializeSettingsText(const SettingsDocument& document);

} // namespace pellucid
