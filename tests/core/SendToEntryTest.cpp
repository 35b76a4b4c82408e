/*
 * Tests how ShellIntegration picks, writes and removes the send-to entry of the file manager that
 * belongs to the current desktop. The tests also check that switching the entry off leaves the XDG
 * folders as they were, using the records kept under kCreatedKey in the settings store. Each
 * written entry is checked by expanding its Exec line the way that file manager does and comparing
 * the result with the argv a recorder program saw. Each test sets fields of paths or programPath
 * and then calls shell(), so that integration reads those settings.
 */
#include "settings/ShellIntegration.h"
#include "support/DesktopIntegrationFixture.h"
#include "support/GLibParsing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellucid {
namespace {

namespace fs = std::filesystem;
using test::contentsOf;
using test::execOf;
using test::expandExec;
using test::expectFailedToSet;
using test::expectValidDesktopEntry;
using test::GLibParsing;
using test::kMarkedPaths;
using test::kProgramPaths;
using test::linesOf;
using test::readFile;
using test::run;
using test::splitAtNul;
using test::Strings;
using test::writeRecorder;

// One desktop for each file manager with an entry.
const std::string kDesktops[] = {"XFCE", "KDE", "GNOME", "X-Cinnamon", "MATE", "LXQt"};

class SendToEntryTest : public test::DesktopIntegrationTest {
protected:
    // Null when the GLib library cannot be loaded; the Nemo and file-manager action tests assert
    // on it before use.
    const GLibParsing* glib = GLibParsing::load();

    std::string entryOf(const std::string& desktop)
    {
        // Sets the desktop in the fixture's paths, so a later shell() call in the same test writes
        // the entry for that desktop too.
        paths.currentDesktop = desktop;
        return shell().SendToLinkPath();
    }
};

Strings withProgram(const std::string& program, const Strings& marked)
{
    // The argv a correct entry should produce: the program first, then each marked path in order.
    Strings argv{program};
    argv.insert(argv.end(), marked.begin(), marked.end());
    return argv;
}

// Nemo's expansion of Exec (libnemo-private/nemo-action.c, expand_action_string, with
// Quote=single): the first "%" from where the search stands must start a token, or
// expanding stops there; %F becomes the marked paths, each in single quotes with a quote
// in it closed, escaped and reopened, a blank between them; %% becomes %. The search
// goes on after what went in. Nemo then runs the line with g_spawn_command_line_async.
std::string nemoExpanded(std::string exec, const Strings& files)
{
    // Starting the next search after the inserted text means a "%" inside a marked path is never
    // taken for a code. For example, "%F" with the file it's becomes 'it'\''s'.
    for (auto at = exec.find('%'); at != std::string::npos;) {
        std::string insertion;
        if (exec.compare(at, 2, "%F") == 0) {
            for (std::size_t i = 0; i < files.size(); ++i) {
                std::string quoted;
                for (const char c : files[i])
                    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
                insertion += (i ? " '" : "'") + quoted + "'";
            }
        } else if (exec.compare(at, 2, "%%") == 0) {
            insertion = "%";
        } else {
            // The rest of the line is left as it stands, and the test fails.
            ADD_FAILURE() << "Nemo stops expanding at " << exec.substr(at);
            break;
        }
        exec.replace(at, 2, insertion);
        at = exec.find('%', at + insertion.size());
    }
    return exec;
}

// How PCManFM-Qt (libfm-qt, FileActionObject::expand_str) and PCManFM (libfm,
// _expand_params) put the marked paths into a file-manager action's Exec: %F as every
// path through g_shell_quote with a blank between, %% as %. Both run the result through
// g_shell_parse_argv.
std::string actionExpanded(const std::string& exec, const Strings& files, const GLibParsing& glib)
{
    std::string out;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%') {
            out += exec[i];
            continue;
        }
        // A "%" at the very end reads as the code '\0' and is reported as an unknown code.
        const char code = i + 1 < exec.size() ? exec[++i] : '\0';
        if (code == '%') {
            out += '%';
        } else if (code == 'F') {
            for (std::size_t f = 0; f < files.size(); ++f)
                out += (f ? " " : "") + glib.shellQuote(files[f]);
        } else {
            ADD_FAILURE() << "a code the entry does not mean: %" << code << " in " << exec;
        }
    }
    return out;
}

// libfm-qt runs the line once for all marked items when the first code that tells says
// so (is_plural_exec), else once for each.
bool runsOnceForAll(const std::string& exec)
{
    // The bound i + 1 < size ignores a "%" at the end. For "%%" the index moves past the second
    // "%", which matches neither set, so the search goes on after it. For example, "p %%f %F"
    // gives true, "p %f" gives false, and a line with no code gives false.
    for (std::size_t i = 0; i + 1 < exec.size(); ++i) {
        if (exec[i] != '%')
            continue;
        const char code = exec[++i];
        if (std::string_view("BDFMOUWX").find(code) != std::string_view::npos)
            return true;
        if (std::string_view("bdfmouwx").find(code) != std::string_view::npos)
            return false;
    }
    return false;
}

TEST_F(SendToEntryTest, SendToFolderFollowsTheCurrentDesktop)
{
    const auto thunar = paths.dataHome + "/Thunar/sendto/pellucid.desktop";
    const auto dolphin = paths.dataHome + "/kio/servicemenus/pellucid-sendto.desktop";
    const auto files = paths.dataHome + "/nautilus/scripts/PELLUCID";
    const auto nemo = paths.dataHome + "/nemo/actions/pellucid.nemo_action";
    const auto caja = paths.configHome + "/caja/scripts/PELLUCID";
    const auto pcmanfm = paths.dataHome + "/file-manager/actions/pellucid-sendto.desktop";
    // The desktop string is split at colons and empty parts are skipped, as "::Xfce:" shows. The
    // first part that names a known desktop decides, so "Unknown:KDE" and "KDE:XFCE" both give
    // Dolphin's entry. Case does not matter. Any string with no known part, including the empty
    // one, falls back to the GNOME scripts folder.
    const std::pair<std::string, std::string> cases[] = {
        {"XFCE", thunar},
        {"xfce", thunar},
        {"KDE", dolphin},
        {"GNOME", files},
        {"ubuntu:GNOME", files},
        {"Unity:Unity7:ubuntu", files},
        {"Budgie:GNOME", files},
        {"Pantheon", files},
        {"X-Cinnamon", nemo},
        {"Cinnamon", nemo},
        {"MATE", caja},
        {"mate", caja},
        {"LXQt", pcmanfm},
        {"LXDE", pcmanfm},
        {"", files},
        {"Unknown", files},
        {"Unknown:KDE", dolphin},
        {"Unknown:MATE", caja},
        {"KDE:XFCE", dolphin},
        {"GNOME:KDE", files},
        {"::Xfce:", thunar},
    };
    for (const auto& [desktop, entry] : cases) {
        paths.currentDesktop = desktop;
        const auto integration = shell();
        EXPECT_EQ(integration.SendToLinkPath(), entry) << desktop;
        // The send-to folder is always the folder that holds the entry.
        EXPECT_EQ(integration.GetSendToFolder(), fs::path(entry).parent_path().string()) << desktop;
    }
    paths.currentDesktop = "GNOME";
    // A trailing slash on the XDG folder does not double the separator in the result.
    paths.dataHome = "/home/u/.local/share/";
    EXPECT_EQ(shell().GetSendToFolder(), "/home/u/.local/share/nautilus/scripts");
    paths.currentDesktop = "MATE";
    paths.configHome = "/home/u/.config/";
    EXPECT_EQ(shell().GetSendToFolder(), "/home/u/.config/caja/scripts");
}

TEST_F(SendToEntryTest, NothingIsTouchedUntilAsked)
{
    // These folders do not exist, so querying, or switching off when nothing is there, must create
    // no folder and write no record.
    paths.configHome = dir.file("untouched/config");
    paths.dataHome = dir.file("untouched/data");
    auto integration = shell();
    EXPECT_FALSE(integration.IsSFVExtensionRegistered());
    EXPECT_FALSE(integration.SendToEntryExists());
    EXPECT_NO_THROW(integration.SetSendToEntry(false));
    EXPECT_FALSE(fs::exists(dir.file("untouched")));
    EXPECT_TRUE(store.keys.empty());
}

TEST_F(SendToEntryTest, SendToSwitchWritesOneEntryAndRemovesIt)
{
    const std::pair<std::string, fs::perms> cases[] = {
        {"XFCE", fs::perms(0644)},
        {"KDE", fs::perms(0755)},
        {"GNOME", fs::perms(0755)},
        {"X-Cinnamon", fs::perms(0644)},
        {"MATE", fs::perms(0755)},
        {"LXQt", fs::perms(0644)},
        {"LXDE", fs::perms(0644)},
    };
    for (const auto& [desktop, mode] : cases) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        const auto folder = integration.GetSendToFolder();

        // A second switch-on must rewrite the same content and leave exactly one file in the
        // folder.
        integration.SetSendToEntry(true);
        const auto first = readFile(integration.SendToLinkPath());
        integration.SetSendToEntry(true);
        EXPECT_TRUE(integration.SendToEntryExists());
        EXPECT_EQ(readFile(integration.SendToLinkPath()), first);
        // Desktop-entry and action files get 0644; the Nautilus and Caja scripts and Dolphin's
        // service menu get 0755.
        EXPECT_EQ(fs::status(integration.SendToLinkPath()).permissions(), mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

        integration.SetSendToEntry(false);
        EXPECT_FALSE(integration.SendToEntryExists());
        EXPECT_NO_THROW(integration.SetSendToEntry(false));
        // Switching off removes the folders that switching on created, and a second switch-off
        // does not throw.
        EXPECT_FALSE(fs::exists(folder));
    }
}

TEST_F(SendToEntryTest, SwitchingOnAndOffLeavesTheFoldersAsTheyWere)
{
    struct Start {
        std::string label;
        std::function<void(const std::string& folder)> arrange;
    };
    // The starting states range from no folders at all to a file manager's folder holding an entry
    // of its own with 0700 permissions.
    const Start starts[] = {
        {"nothing there", [](const std::string&) {}},
        {"the XDG folders, empty",
            [this](const std::string&) {
                fs::create_directories(paths.dataHome);
                fs::create_directories(paths.configHome);
            }},
        {"the file manager's folder, empty, as it makes it",
            [](const std::string& folder) { fs::create_directories(folder); }},
        {"the file manager's folder with another entry",
            [this](const std::string& folder) {
                writeText(folder + "/other", "#!/bin/sh\n");
                fs::permissions(folder + "/other", fs::perms(0700));
                fs::permissions(folder, fs::perms(0700));
            }},
    };
    for (const auto& desktop : kDesktops) {
        for (const auto& [label, arrange] : starts) {
            SCOPED_TRACE(desktop + ", " + label);
            // Each combination starts from no XDG folders, so one case's folders never carry over
            // into the next.
            for (const auto& folder : {paths.dataHome, paths.configHome})
                fs::remove_all(folder);
            paths.currentDesktop = desktop;
            auto integration = shell();
            arrange(integration.GetSendToFolder());
            // The snapshot of the whole test folder is taken after the arranged start, so only
            // what switching on added has to go again.
            const auto before = contentsOf(dir.path());

            integration.SetSendToEntry(true);
            EXPECT_TRUE(integration.SendToEntryExists());
            integration.SetSendToEntry(false);
            EXPECT_EQ(contentsOf(dir.path()), before);
            // Removal must also clear the record of the folders it created.
            EXPECT_TRUE(store.keys[kCreatedKey].empty()) << "records left behind";
        }
    }
}

TEST_F(SendToEntryTest, FoldersMadeUnderOddlySpelledXdgFoldersGoAgain)
{
    // A doubled slash, "." and a trailing slash must not stop the created folders from being
    // matched to their records when switching off.
    paths.dataHome = dir.path() + "//data/./";
    paths.configHome = dir.path() + "/config/";
    const auto before = contentsOf(dir.path());
    for (const auto& desktop : {"GNOME", "MATE"}) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        integration.SetSendToEntry(true);
        EXPECT_TRUE(integration.SendToEntryExists());
        integration.SetSendToEntry(false);
        EXPECT_EQ(contentsOf(dir.path()), before);
    }
}

TEST_F(SendToEntryTest, SwitchingOffRemovesTheEntryOfEveryFileManager)
{
    // The other Nemo action makes its folder exist in the snapshot, so only the entries added
    // below may be removed.
    writeText(paths.dataHome + "/nemo/actions/other.nemo_action", "[Nemo Action]\n");
    const auto before = contentsOf(dir.path());
    for (const auto& desktop : kDesktops) {
        paths.currentDesktop = desktop;
        shell().SetSendToEntry(true);
    }
    paths.currentDesktop = "LXDE";
    auto integration = shell();
    // Switching off under one desktop must remove the entries written for all six desktops, not
    // only this desktop's own.
    integration.SetSendToEntry(false);
    EXPECT_EQ(contentsOf(dir.path()), before);
}

TEST_F(SendToEntryTest, WithoutRecordsSwitchingOffRemovesTheEntryAndLeavesTheFolders)
{
    // With no records stored, the folders made by switching on cannot be told apart from the
    // user's, so they stay and only the entry goes.
    store.writes = MemorySettingsStore::Writes::Refused;
    for (const auto& desktop : kDesktops) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        integration.SetSendToEntry(true);
        EXPECT_TRUE(integration.SendToEntryExists());
        integration.SetSendToEntry(false);
        EXPECT_FALSE(integration.SendToEntryExists());
        EXPECT_TRUE(fs::is_directory(integration.GetSendToFolder()));
    }
    // A store whose writes fail must not make switching on or off throw.
    store.writes = MemorySettingsStore::Writes::Failing;
    paths.currentDesktop = "MATE";
    EXPECT_NO_THROW(shell().SetSendToEntry(true));
    EXPECT_NO_THROW(shell().SetSendToEntry(false));
    EXPECT_FALSE(shell().SendToEntryExists());
}

TEST_F(SendToEntryTest, SendToReplacesAStaleEntryAndIgnoresAFolderInItsPlace)
{
    for (const auto& desktop : kDesktops) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        // A file already at the entry's path must be overwritten by switching on.
        install(integration.SendToLinkPath());
        integration.SetSendToEntry(true);
        EXPECT_NE(readFile(integration.SendToLinkPath()), "installed\n");

        fs::remove(integration.SendToLinkPath());
        // A folder where the entry belongs does not count as the entry: switching off leaves it
        // alone, and switching on fails with an error naming the entry's file name.
        fs::create_directories(integration.SendToLinkPath() + "/inside");
        EXPECT_FALSE(integration.SendToEntryExists());
        integration.SetSendToEntry(false);
        EXPECT_TRUE(fs::is_directory(integration.SendToLinkPath() + "/inside"));
        expectFailedToSet(
            [&] { integration.SetSendToEntry(true); }, fs::path(integration.SendToLinkPath()).filename().string());
        fs::remove_all(integration.SendToLinkPath());
    }
}

TEST_F(SendToEntryTest, SendToWriteFailureNamesTheEntry)
{
    // Both XDG folders point at a regular file, so no folder can be made beneath them. Each
    // desktop's failure must name its own entry, and no record may be kept.
    dir.write("file", "");
    paths.dataHome = dir.file("file");
    paths.configHome = dir.file("file");
    const std::pair<std::string, std::string> cases[] = {
        {"XFCE", "pellucid.desktop"},
        {"KDE", "pellucid-sendto.desktop"},
        {"GNOME", "PELLUCID"},
        {"X-Cinnamon", "pellucid.nemo_action"},
        {"MATE", "PELLUCID"},
        {"LXQt", "pellucid-sendto.desktop"},
    };
    for (const auto& [desktop, name] : cases) {
        paths.currentDesktop = desktop;
        expectFailedToSet([&] { shell().SetSendToEntry(true); }, name);
    }
    EXPECT_TRUE(store.keys[kCreatedKey].empty());
}

TEST_F(SendToEntryTest, FilesScriptHandsEveryMarkedPathToTheProgram)
{
    // Files a glob of the marked names would expand to.
    install(dir.file("marked/star-expanded.sfv"));
    Strings marked = kMarkedPaths;
    // The glob patterns match the installed star-expanded.sfv, so a script that left a path
    // unquoted would hand on that file instead of the pattern.
    marked.push_back(dir.file("marked/star*.sfv"));
    marked.push_back(dir.file("marked/*"));
    std::string selection;
    for (const auto& path : marked)
        selection += path + "\n";

    const Strings programs = {
        dir.file("bin/pellucid"),
        dir.file("my tools/it's \"PELLUCID\" $HOME/pellucid"),
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program);
        programPath = program;
        fs::remove(dir.file("arguments"));
        writeRecorder(program, dir.file("arguments"));
        auto integration = shell();
        integration.SetSendToEntry(true);

        EXPECT_EQ(
            run({"/bin/sh", integration.SendToLinkPath()}, {"NAUTILUS_SCRIPT_SELECTED_FILE_PATHS=" + selection}), 0);
        EXPECT_EQ(splitAtNul(readFile(dir.file("arguments"))), marked);
    }
}

TEST_F(SendToEntryTest, CajaScriptHandsEveryMarkedPathToTheProgram)
{
    paths.currentDesktop = "MATE";
    // The folder Caja shows, which it makes the script's working folder; the names it
    // passes are relative to it, or whole paths where they cannot be (search results).
    const auto shown = dir.file("shown folder");
    install(shown + "/star-expanded.sfv");
    const Strings names = {"plain.sfv", "two  blanks and a\ttab.bin", "it's \"quoted\".sfv", "star*.sfv", "*",
        "$HOME and ${PATH} and `id` and $(id)", "back\\slash; & | < > #", "100%", "-dash first", "--help",
        "line\nbreak.sfv", " leading blank", "/elsewhere/found by a search.sfv"};
    Strings expected;
    for (const auto& name : names)
        expected.push_back(name.starts_with('/') ? name : shown + "/" + name);
    // From a remote folder or the desktop's own icons: no names, the paths it knows in
    // the environment, one per line.
    Strings listed;
    std::ranges::copy_if(
        kMarkedPaths, std::back_inserter(listed), [](const std::string& path) { return path.starts_with('/'); });
    listed.push_back(shown + "/star*.sfv");
    std::string selection;
    for (const auto& path : listed)
        selection += path + "\n";

    const Strings programs = {
        dir.file("bin/pellucid"),
        dir.file("my tools/it's \"PELLUCID\" $HOME/`id`\\pellucid"),
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program);
        programPath = program;
        writeRecorder(program, dir.file("arguments"));
        auto integration = shell();
        integration.SetSendToEntry(true);
        const auto script = integration.SendToLinkPath();
        const auto argumentsOf = [&](Strings command, const Strings& environment) {
            fs::remove(dir.file("arguments"));
            EXPECT_EQ(run(command, environment), 0);
            return splitAtNul(readFile(dir.file("arguments")));
        };

        // Caja runs the script itself in the folder shown; the PWD it passes on is its own.
        Strings inShownFolder{"/bin/sh", "-c", "cd \"$0\" && exec /usr/bin/env PWD=/ \"$@\"", shown, script};
        inShownFolder.insert(inShownFolder.end(), names.begin(), names.end());
        // Names given as arguments take precedence over the paths listed in the environment.
        EXPECT_EQ(argumentsOf(inShownFolder, {"CAJA_SCRIPT_SELECTED_FILE_PATHS=/not/these\n"}), expected);
        // A relative name is resolved against the working folder: etc run from "/" becomes /etc.
        EXPECT_EQ(argumentsOf({"/bin/sh", "-c", "cd / && exec \"$0\" etc", script}, {}), Strings{"/etc"});
        EXPECT_EQ(argumentsOf({script}, {"CAJA_SCRIPT_SELECTED_FILE_PATHS=" + selection}), listed);
        // An empty list in the environment must give the program no arguments at all.
        EXPECT_EQ(argumentsOf({script}, {"CAJA_SCRIPT_SELECTED_FILE_PATHS="}), Strings{});
    }
}

TEST_F(SendToEntryTest, ThunarAndDolphinEntriesRunTheProgramWithEveryMarkedPath)
{
    const std::pair<std::string, std::string> desktops[] = {
        {"XFCE", "[Desktop Entry]"},
        {"KDE", "[Desktop Action sendToPellucid]"},
    };
    for (const auto& [desktop, group] : desktops) {
        for (const auto& program : kProgramPaths) {
            SCOPED_TRACE(desktop + " " + program);
            paths.currentDesktop = desktop;
            programPath = program;
            auto integration = shell();
            integration.SetSendToEntry(true);
            const auto entry = readFile(integration.SendToLinkPath());

            // Thunar reads Exec from the main group and Dolphin from its action group; expandExec
            // is the test helper that expands either line.
            EXPECT_EQ(expandExec(execOf(entry, group), kMarkedPaths), withProgram(program, kMarkedPaths));
            if (desktop == "XFCE")
                expectValidDesktopEntry(integration.SendToLinkPath());
        }
    }
}

TEST_F(SendToEntryTest, NemoActionRunsTheProgramWithEveryMarkedPath)
{
    ASSERT_NE(glib, nullptr) << "libglib-2.0.so.0 is missing: desktop-file-utils brings it";
    Strings marked = kMarkedPaths;
    marked.push_back("/data/line\nbreak and 'quotes'");
    for (const auto& program : kProgramPaths) {
        SCOPED_TRACE(program);
        programPath = program;
        const auto path = entryOf("X-Cinnamon");
        shell().SetSendToEntry(true);
        const auto written = readFile(path);

        // nemoExpanded models only the single-quote form, so the entry must ask for it.
        EXPECT_EQ(glib->keyFileString(written, "Nemo Action", "Quote"), "single");
        const auto exec = glib->keyFileString(written, "Nemo Action", "Exec");
        ASSERT_TRUE(exec) << written;
        EXPECT_FALSE(exec->starts_with('<')) << "Nemo would look for the program in its actions folder";
        // The expanded line is split as g_spawn_command_line_async would split it, through
        // g_shell_parse_argv.
        EXPECT_EQ(glib->shellParseArgv(nemoExpanded(*exec, marked)), withProgram(program, marked));
    }
}

TEST_F(SendToEntryTest, FileManagerActionRunsTheProgramOnceWithEveryMarkedPath)
{
    ASSERT_NE(glib, nullptr) << "libglib-2.0.so.0 is missing: desktop-file-utils brings it";
    Strings marked = kMarkedPaths;
    marked.push_back("/data/line\nbreak and 'quotes'");
    for (const auto& desktop : {"LXQt", "LXDE"}) {
        for (const auto& program : kProgramPaths) {
            SCOPED_TRACE(desktop + (" " + program));
            programPath = program;
            const auto path = entryOf(desktop);
            shell().SetSendToEntry(true);
            const auto written = readFile(path);

            EXPECT_EQ(glib->keyFileString(written, "Desktop Entry", "Type"), "Action");
            const auto profiles = glib->keyFileString(written, "Desktop Entry", "Profiles");
            ASSERT_TRUE(profiles) << written;
            // The first name in the Profiles list, up to the first ';', names the group that holds
            // Exec.
            const auto profile = profiles->substr(0, profiles->find(';'));
            const auto exec = glib->keyFileString(written, "X-Action-Profile " + profile, "Exec");
            ASSERT_TRUE(exec) << written;
            // Without a plural code, libfm-qt would start the program once for each marked path
            // instead of once for all of them.
            EXPECT_TRUE(runsOnceForAll(*exec)) << *exec;
            EXPECT_EQ(glib->shellParseArgv(actionExpanded(*exec, marked, *glib)), withProgram(program, marked));
        }
    }
}

TEST_F(SendToEntryTest, EntriesOfferThemselvesForEveryFileAndFolder)
{
    const std::pair<std::string, Strings> cases[] = {
        {"KDE",
            {"[Desktop Entry]", "Type=Service", "MimeType=all/all;", "Actions=sendToPellucid;",
                "[Desktop Action sendToPellucid]", "Name=PELLUCID", "Icon=pellucid"}},
        {"X-Cinnamon",
            {"[Nemo Action]", "Name=PELLUCID", "Icon-Name=pellucid", "Selection=notnone", "Extensions=any;"}},
        {"LXQt",
            {"[Desktop Entry]", "Type=Action", "Name=PELLUCID", "Icon=pellucid", "Profiles=sendToPellucid;",
                "[X-Action-Profile sendToPellucid]", "MimeTypes=all/all;"}},
    };
    for (const auto& [desktop, expected] : cases) {
        SCOPED_TRACE(desktop);
        paths.currentDesktop = desktop;
        auto integration = shell();
        integration.SetSendToEntry(true);
        const auto lines = linesOf(readFile(integration.SendToLinkPath()));
        // The group header must be the first line; the other lines may appear anywhere in the
        // file.
        EXPECT_EQ(lines.front(), expected.front());
        for (const auto& line : expected)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

} // namespace
} // namespace pellucid
