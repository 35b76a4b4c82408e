#include "CommandLine.h"

#include "ErrorLine.h"
#include "ExitStatus.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace pellucid::cli {

namespace {

constexpr const char* kExitStatusNote
    = "Exit status: 0 when every file (or folder) ended Ok; 1 when any did not, or an\n"
      "SFV file lists no file; 2 for bad usage or an error that stopped the run (with\n"
      "several SFV files, the worst of them); 128 + the signal when one stopped it:\n"
      "130 after Ctrl+C, 143 after SIGTERM, 129 when the terminal closed.";

constexpr const char* kVerifyNote = "Files are renamed, deleted or marked only when an option above asks for it:\n"
                                    "the side actions chosen in the settings do not apply to the command line,\n"
                                    "and the command line never changes the stored settings.";

constexpr const char* kMultiNote = "A folder holding SFV files is verified with each of them; a folder with files\n"
                                   "but no SFV file gets one, named after its first file or after the folder, as\n"
                                   "the settings choose. The run stops at the first folder whose files do not all\n"
                                   "end Ok, unless --keep-going is given. Files failing a check are never renamed,\n"
                                   "deleted or marked here, whatever the settings say.";

constexpr const char* kCommands[] = {"verify", "create", "multi"};

std::string withExitStatus(const char* note)
{
    return std::string(note) + "\n\n" + kExitStatusNote;
}

void addQuiet(CLI::App& command, QuietLevel& quiet)
{
    command.add_flag("-q,--quiet", quiet,
        "Print only the files that are not Ok, and the summary; given twice (-qq), print\n"
        "nothing at all when everything is Ok");
}

void addVerify(CLI::App& app, VerifyOptions& options)
{
    CLI::App* verify
        = app.add_subcommand("verify", "Check every file listed in SFV files against its CRC-32");
    verify
        ->add_option("SFV_FILE", options.sfvFiles,
            "The SFV files; the names each lists are relative to its folder. - reads one from\n"
            "standard input, its names relative to the current folder")
        ->required();
    verify
        ->add_option("--on-crc-error", options.onCrcError,
            "For a file whose checksum differs: nothing, rename (to NAME.bad) or delete it")
        ->check(CLI::IsMember({"nothing", "rename", "delete"}))
        ->capture_default_str();
    verify
        ->add_option("--on-missing", options.onMissing,
            "For a listed file that is missing: nothing, or marker (create an empty NAME.missing)")
        ->check(CLI::IsMember({"nothing", "marker"}))
        ->capture_default_str();
    addQuiet(*verify, options.quiet);
    verify->footer(withExitStatus(kVerifyNote));
}

void addCreate(CLI::App& app, CreateOptions& options)
{
    CLI::App* create = app.add_subcommand("create", "Write an SFV file listing the CRC-32 of each FILE");
    create->add_option("FILE", options.files, "The files to list, in this order")->required();
    create->add_option("-o,--output", options.output,
        "The SFV file to write (default: named after the first FILE, or after its folder,\n"
        "as the settings choose). - writes it to standard output, the names relative to\n"
        "the current folder, and the results to standard error");
    create->add_flag_callback(
        "--no-file-info", [&options] { options.includeFileInfo = false; },
        "Leave out the comment lines giving each file's size and date");
    create->add_option("--comments", options.commentsFile, "Put the lines of this text file into the comment block")
        ->check(CLI::ExistingFile);
    create->add_flag("--force", options.force, "Overwrite the SFV file when it already exists");
    addQuiet(*create, options.quiet);
}

void addMulti(CLI::App& app, MultiOptions& options)
{
    CLI::App* multi = app.add_subcommand(
        "multi", "Verify or create SFV files folder by folder, for each FOLDER and every folder below it");
    multi->add_option("FOLDER", options.folders, "The folders to process")->required()->check(CLI::ExistingDirectory);
    multi->add_flag("--force-create", options.forceCreate,
        "Also create in folders that hold SFV files: writes a new one listing every file\n"
        "of the folder, then DELETES the SFV files that were there");
    multi->add_flag("--keep-going", options.keepGoing,
        "Carry on past a folder that fails, then list every failed folder and its files\n"
        "that were not Ok");
    addQuiet(*multi, options.quiet);
    multi->footer(withExitStatus(kMultiNote));
}

// CLI11 would call an unknown command an unexpected argument.
std::optional<std::string> unknownCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("-"))
            continue;
        for (const char* command : kCommands)
            if (argument == command)
                return std::nullopt;
        return argument;
    }
    return std::nullopt;
}

std::string usageError(const CLI::App*, const CLI::Error& error)
{
    return errorLine(std::string(error.what()) + " (see pellucid-cli --help)") + "\n";
}

} // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, const std::string& versionText)
{
    if (const auto command = unknownCommand(argc, argv)) {
        printErrorLine("unknown command '" + *command + "'; the commands are verify, create and multi");
        return {VerifyOptions{}, kFailed};
    }
    CLI::App app("Creates and verifies SFV files: lists of file names with their CRC-32 checksums.", "pellucid-cli");
    app.set_version_flag("--version", versionText);
    app.require_subcommand(1);
    // Set before the commands are added, which take it as their own.
    app.footer(kExitStatusNote);
    app.failure_message(usageError);

    VerifyOptions verify;
    CreateOptions create;
    MultiOptions multi;
    addVerify(app, verify);
    addCreate(app, create);
    addMulti(app, multi);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version end with 0; every usage error is one status, whatever its kind.
        const int status = app.exit(error);
        return {VerifyOptions{}, status == 0 ? kAllOk : kFailed};
    }
    if (app.got_subcommand("verify"))
        return {std::move(verify), std::nullopt};
    if (app.got_subcommand("create"))
        return {std::move(create), std::nullopt};
    return {std::move(multi), std::nullopt};
}

} // namespace pellucid::cli
