#include "CommandLine.h"

#include "ExitStatus.h"

#include <CLI/CLI.hpp>

namespace pellucid::cli {

namespace {

constexpr const char* kExitStatusNote = "Exit status: 0 when every file (or folder) ended Ok, 1 when any did not,\n"
                                        "2 for bad usage or an error that stopped the run.";

constexpr const char* kVerifyNote = "Files are renamed, deleted or marked only when an option above asks for it:\n"
                                    "the side actions chosen in the settings do not apply to the command line,\n"
                                    "and the command line never changes the stored settings.";

constexpr const char* kMultiNote = "A folder holding SFV files is verified with each of them; a folder with files\n"
                                   "but no SFV file gets one, named after its first file or after the folder, as\n"
                                   "the settings choose. The run stops at the first folder whose files do not all\n"
                                   "end Ok. Files failing a check are never renamed, deleted or marked here,\n"
                                   "whatever the settings say.";

std::string withExitStatus(const char* note)
{
    return std::string(note) + "\n\n" + kExitStatusNote;
}

void addVerify(CLI::App& app, VerifyOptions& options)
{
    CLI::App* verify = app.add_subcommand("verify", "Check every file listed in an SFV file against its CRC-32");
    verify->add_option("SFV_FILE", options.sfvFile, "The SFV file; the names it lists are relative to its folder")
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
    verify->footer(withExitStatus(kVerifyNote));
}

void addCreate(CLI::App& app, CreateOptions& options)
{
    CLI::App* create = app.add_subcommand("create", "Write an SFV file listing the CRC-32 of each FILE");
    create->add_option("FILE", options.files, "The files to list, in this order")->required();
    create->add_option("-o,--output", options.output,
        "The SFV file to write (default: named after the first FILE, or after its folder, "
        "as the settings choose)");
    create->add_flag_callback(
        "--no-file-info", [&options] { options.includeFileInfo = false; },
        "Leave out the comment lines giving each file's size and date");
    create->add_option("--comments", options.commentsFile, "Put the lines of this text file into the comment block")
        ->check(CLI::ExistingFile);
    create->add_flag("--force", options.force, "Overwrite the SFV file when it already exists");
}

void addMulti(CLI::App& app, MultiOptions& options)
{
    CLI::App* multi = app.add_subcommand(
        "multi", "Verify or create SFV files folder by folder, for each FOLDER and every folder below it");
    multi->add_option("FOLDER", options.folders, "The folders to process")->required()->check(CLI::ExistingDirectory);
    multi->add_flag("--force-create", options.forceCreate,
        "Also create in folders that hold SFV files: DELETES those SFV files and writes a new "
        "one listing every file of the folder");
    multi->footer(withExitStatus(kMultiNote));
}

} // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv, const std::string& versionText)
{
    CLI::App app("Creates and verifies SFV files: lists of file names with their CRC-32 checksums.", "pellucid-cli");
    app.set_version_flag("--version", versionText);
    app.require_subcommand(1);
    // Set before the commands are added, which take it as their own.
    app.footer(kExitStatusNote);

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
