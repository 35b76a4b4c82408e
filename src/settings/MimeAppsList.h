#pragma once
// The freedesktop mimeapps.list as lines, so an edit changes only the line it means and
// every other byte (comments, other sections, a missing last newline) stays as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

class MimeAppsList {
public:
    explicit MimeAppsList(std::string_view text);

    std::string text() const;
    // The whole value, "" when the type has no default.
    std::string defaultFor(std::string_view type) const;
    // A default naming at least one entry; an empty one leaves the choice to the next list.
    bool hasDefault(std::string_view type) const;
    // Whether a default or an added association of any type names the entry.
    bool names(std::string_view desktopId) const;
    void setDefault(std::string_view type, std::string_view value);
    void removeDefault(std::string_view type);

private:
    std::optional<std::size_t> defaultsHeader() const;
    std::optional<std::size_t> defaultLine(std::string_view type) const;

    std::vector<std::string> lines_;
    bool endsWithNewline_ = true;
};

} // namespace pellucid
