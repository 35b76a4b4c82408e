#include "settings/MimeAppsLookup.h"

#include "platform/FileSystem.h"
#include "settings/MimeAppsList.h"
#include "settings/TextParts.h"
#include "settings/UserFiles.h"

#include <algorithm>

namespace pellucid {

namespace {

constexpr std::string_view kDesktopSuffix = "-mimeapps.list";

std::string lowercased(std::string_view text)
{
    std::string lower(text);
    for (auto& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

std::vector<std::string> mimeAppsListNames(std::string_view currentDesktop)
{
    std::vector<std::string> names;
    for (const auto desktop : split(currentDesktop, ':')) {
        const auto name = lowercased(desktop) + std::string(kDesktopSuffix);
        if (isMimeAppsListName(name) && std::ranges::find(names, name) == names.end())
            names.push_back(name);
    }
    names.emplace_back(kMimeAppsListName);
    return names;
}

bool isMimeAppsListName(std::string_view name)
{
    if (name == kMimeAppsListName)
        return true;
    if (!name.ends_with(kDesktopSuffix))
        return false;
    const auto desktop = name.substr(0, name.size() - kDesktopSuffix.size());
    return !desktop.empty() && desktop.find('/') == std::string_view::npos;
}

std::optional<DecidingList> decidingList(const DesktopPaths& paths, std::string_view type)
{
    for (auto& name : mimeAppsListNames(paths.currentDesktop)) {
        auto text = readIfPresent(joinedPath(paths.configHome, name));
        if (!text)
            return std::nullopt;
        if (name == kMimeAppsListName || MimeAppsList(*text).hasDefault(type))
            return DecidingList{std::move(name), std::move(*text)};
    }
    return std::nullopt;
}

bool anyListNames(const DesktopPaths& paths, std::string_view desktopId)
{
    for (const auto& folder : {paths.configHome, joinedPath(paths.dataHome, "applications")}) {
        const auto listing = searchDirectory(joinedPath(folder, "*mimeapps.list"), SearchMode::AllEntries);
        if (!listing.failureReason.empty() && isFolder(folder))
            return true;
        for (const auto& entry : listing.entries) {
            if (entry.isFolder)
                continue;
            const auto text = readIfPresent(joinedPath(folder, entry.name));
            if (!text || MimeAppsList(*text).names(desktopId))
                return true;
        }
    }
    return false;
}

} // namespace pellucid
