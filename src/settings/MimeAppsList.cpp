#include "settings/MimeAppsList.h"

#include "settings/TextParts.h"

#include <algorithm>

namespace pellucid {

namespace {

constexpr std::string_view kDefaultsHeader = "[Default Applications]";
constexpr std::string_view kAddedHeader = "[Added Associations]";

bool isHeader(std::string_view line)
{
    const auto text = trimmed(line);
    return text.starts_with('[') && text.ends_with(']');
}

std::optional<std::string_view> keyOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (trimmed(line).starts_with('#') || equals == std::string_view::npos)
        return std::nullopt;
    return trimmed(line.substr(0, equals));
}

// After the "=" and the blanks around it; a line's own trailing CR is not part of it.
std::string_view valueOf(std::string_view line)
{
    auto value = line.substr(line.find('=') + 1);
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    if (value.ends_with('\r'))
        value.remove_suffix(1);
    return value;
}

// The entries of a ";"-separated value, without blanks and empty parts.
std::vector<std::string_view> entriesOf(std::string_view value)
{
    std::vector<std::string_view> entries;
    for (const auto part : split(value, ';')) {
        if (!trimmed(part).empty())
            entries.push_back(trimmed(part));
    }
    return entries;
}

} // namespace

MimeAppsList::MimeAppsList(std::string_view text)
{
    if (text.empty())
        return;
    endsWithNewline_ = text.back() == '\n';
    if (endsWithNewline_)
        text.remove_suffix(1);
    for (const auto line : split(text, '\n'))
        lines_.emplace_back(line);
}

std::string MimeAppsList::text() const
{
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        out += (i ? "\n" : "") + lines_[i];
    return lines_.empty() || !endsWithNewline_ ? out : out + '\n';
}

std::string MimeAppsList::defaultFor(std::string_view type) const
{
    const auto line = defaultLine(type);
    return line ? std::string(valueOf(lines_[*line])) : std::string();
}

bool MimeAppsList::hasDefault(std::string_view type) const
{
    return !entriesOf(defaultFor(type)).empty();
}

bool MimeAppsList::names(std::string_view desktopId) const
{
    bool inAssociations = false;
    for (const auto& line : lines_) {
        if (isHeader(line)) {
            inAssociations = trimmed(line) == kDefaultsHeader || trimmed(line) == kAddedHeader;
        } else if (inAssociations && keyOf(line)) {
            const auto entries = entriesOf(valueOf(line));
            if (std::ranges::find(entries, desktopId) != entries.end())
                return true;
        }
    }
    return false;
}

void MimeAppsList::setDefault(std::string_view type, std::string_view value)
{
    if (const auto line = defaultLine(type)) {
        auto& text = lines_[*line];
        const auto old = valueOf(text);
        const auto start = static_cast<std::size_t>(old.data() - text.data());
        text.replace(start, old.size(), value);
        return;
    }
    const auto entry = std::string(type) + '=' + std::string(value);
    if (const auto header = defaultsHeader()) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*header + 1), entry);
        return;
    }
    if (!lines_.empty() && !trimmed(lines_.back()).empty())
        lines_.emplace_back();
    lines_.emplace_back(kDefaultsHeader);
    lines_.push_back(entry);
}

void MimeAppsList::removeDefault(std::string_view type)
{
    while (const auto line = defaultLine(type))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

std::optional<std::size_t> MimeAppsList::defaultsHeader() const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (trimmed(lines_[i]) == kDefaultsHeader)
            return i;
    }
    return std::nullopt;
}

// The last one counts, as with any repeated key in such files.
std::optional<std::size_t> MimeAppsList::defaultLine(std::string_view type) const
{
    std::optional<std::size_t> found;
    bool inDefaults = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (isHeader(lines_[i]))
            inDefaults = trimmed(lines_[i]) == kDefaultsHeader;
        else if (inDefaults && keyOf(lines_[i]) == type)
            found = i;
    }
    return found;
}

} // namespace pellucid
