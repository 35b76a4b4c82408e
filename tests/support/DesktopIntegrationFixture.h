#pragma once
// What the desktop integration's tests share: temporary XDG folders with a recording
// update-mime-database, the paths a file manager may hand over, awkward program paths,
// running programs and scripts, and reading desktop entries as the Desktop Entry
// Specification says.

#include "Error.h"
#include "settings/ShellIntegration.h"
#include "support/MemorySettingsStore.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pellucid::test {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

inline Strings linesOf(const std::string& text)
{
    Strings lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

inline Strings without(Strings lines, const std::string& line)
{
    std::erase(lines, line);
    return lines;
}

inline Strings splitAtNul(const std::string& bytes)
{
    Strings parts;
    std::size_t start = 0;
    for (auto end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program and waits; the extra variables join this process's environment.
inline int run(const Strings& arguments, const Strings& extraEnvironment = {})
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        envp.push_back(*variable);
    for (const auto& variable : extraEnvironment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without a single error, warning or hint from the validator (Debian: desktop-file-utils).
inline void expectValidDesktopEntry(const std::string& path)
{
    const std::string validator = "/usr/bin/desktop-file-validate";
    ASSERT_TRUE(fs::exists(validator)) << "install desktop-file-utils: scripts/install-deps.sh does";
    EXPECT_EQ(run({"/bin/sh", "-c", "test -z \"$(\"$0\" \"$1\" 2>&1)\"", validator, path}), 0) << readFile(path);
}

// A script that appends its arguments, each ending in a NUL, to a file it creates.
inline void writeRecorder(const std::string& path, const std::string& output)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n: >> '" << output << "'\nfor argument do printf '%s\\0' \"$argument\" >> '"
                        << output << "'; done\n";
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// The value of the first "Exec=" line after the given group header.
inline std::string execOf(const std::string& entry, const std::string& group)
{
    const auto lines = linesOf(entry);
    auto line = std::find(lines.begin(), lines.end(), group);
    line = std::find_if(line, lines.end(), [](const std::string& text) { return text.starts_with("Exec="); });
    return line == lines.end() ? std::string() : line->substr(5);
}

// The argv a desktop builds from an Exec value, per the Desktop Entry Specification:
// string escapes first, then quoting, then field codes with %F as the marked files.
// Strict, so a character left unescaped fails the test even where a lenient desktop
// would guess right.
inline Strings expandExec(const std::string& value, const Strings& files)
{
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        const char next = ++i < value.size() ? value[i] : '\0';
        const auto known = std::string_view("sntr\\").find(next);
        EXPECT_NE(known, std::string_view::npos) << "bad string escape in " << value;
        unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    Strings argv;
    for (std::size_t i = 0; i < unescaped.size();) {
        if (unescaped[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (unescaped[i] == '"') {
            for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
                const char c = unescaped[i];
                EXPECT_TRUE(c != '`' && c != '$') << "unescaped " << c << " in " << value;
                if (c == '\\') {
                    const char next = i + 1 < unescaped.size() ? unescaped[++i] : '\0';
                    EXPECT_NE(std::string_view("\"`$\\").find(next), std::string_view::npos)
                        << "bad quoting escape in " << value;
                    argument += next;
                } else {
                    argument += c;
                }
            }
            EXPECT_LT(i, unescaped.size()) << "unterminated quote in " << value;
            ++i;
        } else {
            for (; i < unescaped.size() && unescaped[i] != ' '; ++i) {
                EXPECT_EQ(std::string_view("\t\n\"'\\><~|&;$*?#()`").find(unescaped[i]), std::string_view::npos)
                    << "reserved character outside quotes in " << value;
                argument += unescaped[i];
            }
            if (argument == "%F") {
                argv.insert(argv.end(), files.begin(), files.end());
                continue;
            }
        }
        std::string expanded;
        for (std::size_t j = 0; j < argument.size(); ++j) {
            if (argument[j] == '%') {
                EXPECT_TRUE(j + 1 < argument.size() && argument[j + 1] == '%') << "stray field code in " << value;
                ++j;
            }
            expanded += argument[j];
        }
        argv.push_back(expanded);
    }
    return argv;
}

// Paths a file manager may hand over: blanks, quotes, wildcards and shell syntax.
inline const Strings kMarkedPaths = {
    "/data/plain.sfv",
    "/data/two  blanks/and a\ttab.bin",
    "/data/it's \"quoted\".sfv",
    "/data/star*.sfv",
    "/data/$HOME and ${PATH} and `id` and $(id)",
    "/data/back\\slash; & | < > #",
    "/data/100%/%F",
    "-dash first",
};

inline const Strings kProgramPaths = {
    "/usr/bin/pellucid",
    "/opt/my tools/it's \"PELLUCID\"/pellucid",
    "/opt/$HOME/`x`/back\\slash/100%/pellucid",
};

class DesktopIntegrationTest : public ::testing::Test {
protected:
    TempDir dir;
    MemorySettingsStore store;
    DesktopPaths paths{dir.file("config"), dir.file("data"), dir.file("system1") + ":" + dir.file("system2/"), "GNOME"};
    std::string programPath = dir.file("bin/pellucid");
    // The database tool is a recorder here, so no test depends on the machine's.
    ScopedEnvironment searchPath{"PATH", dir.file("tools").c_str()};

    void SetUp() override { writeRecorder(dir.file("tools/update-mime-database"), dir.file("database-runs")); }

    ShellIntegration shell() { return ShellIntegration(store, paths, programPath); }

    std::string mimeAppsPath() const { return paths.configHome + "/mimeapps.list"; }
    void writeMimeApps(const std::string& text) const
    {
        fs::create_directories(paths.configHome);
        std::ofstream(mimeAppsPath(), std::ios::binary) << text;
    }
    std::optional<std::string> mimeApps() const
    {
        if (!fs::exists(mimeAppsPath()))
            return std::nullopt;
        return readFile(mimeAppsPath());
    }
    std::optional<std::string> remembered() const
    {
        const auto value = store.read(".sfv", "previous");
        return value ? std::optional(value->text) : std::nullopt;
    }
    void install(const std::string& path) const { writeText(path, "installed\n"); }
    void writeText(const std::string& path, const std::string& text) const
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::optional<std::string> textOf(const std::string& path) const
    {
        if (!fs::is_regular_file(path))
            return std::nullopt;
        return readFile(path);
    }
};

inline void expectFailedToSet(const std::function<void()>& action, const std::string& name)
{
    try {
        action();
        ADD_FAILURE() << "no error for '" << name << "'";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to set data for '" + name + "'");
    }
}

// Every name below the folder with its kind and, for files, size and time: a folder's
// own time changes whenever a name comes and goes in it, which is not a change of
// what it holds. An absent folder is empty.
inline TreeSnapshot contentsOf(const std::string& folder)
{
    if (!fs::exists(folder))
        return {};
    auto snapshot = snapshotOf(folder);
    for (auto& [name, described] : snapshot) {
        if (S_ISDIR(described.mode))
            described.modifiedNs = described.size = 0;
    }
    return snapshot;
}

} // namespace pellucid::test
