#include "settings/SettingsText.h"

#include <charconv>
#include <optional>
#include <utility>

namespace pellucid {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::pair<ValueType, std::string_view> kTypeTags[] = {
    {ValueType::String, "sz"},
    {ValueType::ExpandString, "expand_sz"},
    {ValueType::Dword, "dword"},
    {ValueType::Other, "hex"},
};

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c >= 0x7F || c == '%' || c == '=' || c == '[' || c == ']' || c == '#';
}

std::string escape(std::string_view raw)
{
    std::string out;
    for (const unsigned char c : raw) {
        if (needsEscape(c)) {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<unsigned char> parseHexByte(std::string_view two)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (two.size() != 2 || error != std::errc() || end != two.data() + 2)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const auto byte = parseHexByte(text.substr(i + 1, 2));
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
        i += 2;
    }
    return out;
}

std::string hexList(std::string_view bytes)
{
    std::string out;
    for (const unsigned char c : bytes) {
        if (!out.empty())
            out += ',';
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
    }
    return out;
}

std::optional<std::string> parseHexList(std::string_view text)
{
    if (!text.empty() && text.size() % 3 != 2)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const auto byte = parseHexByte(text.substr(i, 2));
        if (!byte || (i + 2 < text.size() && text[i + 2] != ','))
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::optional<std::uint32_t> parseDword(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string encodeValue(const StoredValue& value)
{
    std::string_view tag;
    for (const auto& [type, name] : kTypeTags) {
        if (type == value.type)
            tag = name;
    }
    const auto payload = value.type == ValueType::Dword ? std::to_string(value.dword)
        : value.type == ValueType::Other                ? hexList(value.text)
                                                        : escape(value.text);
    return std::string(tag) + ':' + payload;
}

std::optional<StoredValue> decodeValue(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto tag = text.substr(0, colon);
    const auto payload = text.substr(colon + 1);
    for (const auto& [type, name] : kTypeTags) {
        if (tag != name)
            continue;
        StoredValue value{type, {}, 0};
        if (type == ValueType::Dword) {
            const auto number = parseDword(payload);
            if (!number)
                return std::nullopt;
            value.dword = *number;
            return value;
        }
        auto bytes = type == ValueType::Other ? parseHexList(payload) : unescape(payload);
        if (!bytes)
            return std::nullopt;
        value.text = std::move(*bytes);
        return value;
    }
    return std::nullopt;
}

} // namespace

SettingsDocument parseSettingsText(std::string_view text)
{
    SettingsDocument document;
    SettingsSection* section = nullptr; // std::map never moves its elements
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        auto line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Values after a broken header belong to no key rather than the previous one.
            section = nullptr;
            if (line.size() < 2 || line.back() != ']')
                continue;
            if (auto key = unescape(line.substr(1, line.size() - 2)))
                section = &document[*key];
            continue;
        }
        const auto equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            continue;
        auto name = unescape(line.substr(0, equals));
        auto value = decodeValue(line.substr(equals + 1));
        if (name && value)
            (*section)[std::move(*name)] = std::move(*value);
    }
    return document;
}

std::string serializeSettingsText(const SettingsDocument& document)
{
    std::string out = "# Values: name=sz:text, expand_sz:text, dword:number or hex:bytes; %XX is one byte.\n";
    for (const auto& [key, section] : document) {
        out += "\n[" + escape(key) + "]\n";
        for (const auto& [name, value] : section)
            out += escape(name) + '=' + encodeValue(value) + '\n';
    }
    return out;
}

} // namespace pellucid
