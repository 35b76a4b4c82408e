// Arbitrary bytes as a settings file: parsing never crashes, and what it gives reads
// back unchanged from its own text. The same bytes also build a document of any key,
// value names and values of every type, which must read back unchanged as well.

#include "fuzz/Property.h"
#include "settings/SettingsText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string_view>

namespace pellucid {
namespace {

using fuzz::require;

bool readsBackUnchanged(const SettingsDocument& document)
{
    return parseSettingsText(serializeSettingsText(document)) == document;
}

StoredValue valueFrom(FuzzedDataProvider& provider)
{
    const auto type
        = provider.PickValueInArray({ValueType::String, ValueType::ExpandString, ValueType::Dword, ValueType::Other});
    if (type == ValueType::Dword)
        return StoredValue::number(provider.ConsumeIntegral<std::uint32_t>());
    return {type, provider.ConsumeRandomLengthString(), 0};
}

SettingsDocument documentFrom(FuzzedDataProvider& provider)
{
    SettingsDocument document;
    while (provider.remaining_bytes() > 0) {
        SettingsSection& section = document[provider.ConsumeRandomLengthString()];
        for (int values = provider.ConsumeIntegralInRange(0, 8); values > 0; --values)
            section[provider.ConsumeRandomLengthString()] = valueFrom(provider);
    }
    return document;
}

} // namespace
} // namespace pellucid

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pellucid;
    const SettingsDocument parsed = parseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    require(readsBackUnchanged(parsed), "a parsed document reads back unchanged from its text");

    FuzzedDataProvider provider(data, size);
    require(readsBackUnchanged(documentFrom(provider)), "a built document reads back unchanged from its text");
    return 0;
}
