#include "settings/DesktopPaths.h"

#include "settings/TextParts.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace pellucid {

namespace {

// Relative paths in the XDG variables are invalid and must be ignored.
bool isAbsolute(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

std::string environmentPath(const char* name, std::string fallback)
{
    const char* value = std::getenv(name);
    return value && isAbsolute(value) ? std::string(value) : std::move(fallback);
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user ? user->pw_dir : "";
}

} // namespace

DesktopPaths DesktopPaths::fromEnvironment()
{
    const auto home = homeFolder();
    DesktopPaths paths;
    paths.configHome = environmentPath("XDG_CONFIG_HOME", home + "/.config");
    paths.dataHome = environmentPath("XDG_DATA_HOME", home + "/.local/share");
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
        for (const auto dir : split(dirs, ':')) {
            if (isAbsolute(dir))
                paths.dataDirs += (paths.dataDirs.empty() ? "" : ":") + std::string(dir);
        }
    }
    if (paths.dataDirs.empty())
        paths.dataDirs = "/usr/local/share/:/usr/share/";
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    paths.currentDesktop = desktop ? desktop : "";
    return paths;
}

} // namespace pellucid
