/*
 * Checks parseSfvText and the model's LoadSFVFile: how an entry line splits into name and
 * checksum, which checksum fields are rejected and how many entries survive, how comment blocks
 * are collected, which line breaks count, and that a file read from disk gives what its text gives
 * in memory. ModelFixture supplies the model, a temporary dir and helpers such as statesOf. parse
 * fills model->files and model->comments directly. LoadSFVFile reads the path held in
 * model->fields.edtVerifySFVFileName and also looks each entry up beside the .sfv file.
 */
#include "Error.h"
#include "sfv/SfvReader.h"
#include "support/HeldFile.h"
#include "support/ModelFixture.h"

namespace pellucid {
namespace {

using test::ModelFixture;

class SfvReader : public ModelFixture {
protected:
    void parse(std::string_view text) { parseSfvText(text, model->files, model->comments); }
    // Returns the Error's message, or an empty string when the text parsed without raising.
    std::string errorOf(std::string_view text)
    {
        try {
            parse(text);
        } catch (const Error& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(SfvReader, EntryLines)
{
    struct Case {
        std::string line;
        std::string name;
        std::uint32_t crc;
    };
    // The checksum is the last field, and the name is everything before it minus one separator and
    // any leading blanks, so "file.txt  0a1b2c3d" keeps one trailing space. Over-long hex keeps
    // its low 32 bits: 1FFFFFFFF and 7FFFFFFFFFFFFFFF both give 0xFFFFFFFF. Blanks after the
    // checksum are dropped, and a tab inside the name stays.
    const Case cases[] = {
        {"my file.part1.rar 0A1B2C3D", "my file.part1.rar", 0x0A1B2C3D},
        {"file.txt  0a1b2c3d", "file.txt ", 0x0A1B2C3D},
        {"file.txt 1FFFFFFFF", "file.txt", 0xFFFFFFFF},
        {" \t leading.txt 00000001", "leading.txt", 1},
        {"sub\\file.txt 00000001", "sub\\file.txt", 1},
        {"max 7FFFFFFFFFFFFFFF", "max", 0xFFFFFFFF},
        {"zeros 00000000000000000000000000012", "zeros", 0x12},
        // As other writers produce them: a tab before the checksum, blanks after it, a byte-order mark.
        {"tabbed.flac\t0A1B2C3D", "tabbed.flac", 0x0A1B2C3D},
        {"tab and\tblank.flac 0A1B2C3D", "tab and\tblank.flac", 0x0A1B2C3D},
        {"trailing.txt 00000001 \t ", "trailing.txt", 1},
        {"\xEF\xBB\xBF"
         "bom.txt 00000002",
            "bom.txt", 2},
    };
    for (const Case& c : cases) {
        // Each parse replaces the previous list, so every case yields exactly one entry.
        parse(c.line);
        ASSERT_EQ(model->files.size(), 1u) << c.line;
        EXPECT_EQ(model->files[0].Name, c.name) << c.line;
        EXPECT_EQ(model->files[0].ExpectedCRC, c.crc) << c.line;
    }
}

TEST_F(SfvReader, BadChecksumFieldsStopWithTheFieldInTheMessage)
{
    struct Case {
        std::string text;
        std::string message;
        std::size_t entriesKept;
    };
    // Entries before the bad line are kept and those after it are not. 8000000000000000 is refused
    // while 7FFFFFFFFFFFFFFF above is accepted, and a sign or a 0x prefix is refused too. The
    // message shows the field with a '$' in front of it.
    const Case cases[] = {
        {"a 00000001\nb 00000002\nc XYZ\nd 00000004\n", "'$XYZ' is not a valid integer value", 2},
        {"a 00000001\nnoblank\n", "'$noblank' is not a valid integer value", 1},
        {"big 8000000000000000\n", "'$8000000000000000' is not a valid integer value", 0},
        {"sign -1\n", "'$-1' is not a valid integer value", 0},
        {"prefix 0x12\n", "'$0x12' is not a valid integer value", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.text), c.message) << c.text;
        EXPECT_EQ(model->files.size(), c.entriesKept) << c.text;
        // The list is counted even though the load failed.
        EXPECT_EQ(model->files.filesFoundText.empty(), c.entriesKept == 0) << c.text;
    }
}

TEST_F(SfvReader, CommentBlockLines)
{
    // Only lines between a start marker and an end marker are collected, with the leading ';'
    // removed and the rest kept as it is. A marker matches in any letter case and with blanks
    // around it, but a start marker followed by other text is kept as a comment line. An entry
    // inside a block is still parsed, and blank lines are skipped.
    parse("; header outside a block\r\n"
          "  ;!sfv_comment_start  \r\n"
          ";first\r\n"
          ";  indented text\r\n"
          ";\r\n"
          "inside.txt 00000001\r\n"
          ";!SFV_COMMENT_START here\r\n"
          "\t;!SFV_Comment_End\r\n"
          "; after the block\r\n"
          ";!SFV_COMMENT_END\r\n"
          "\r\n"
          "   \r\n"
          "outside.txt 00000002\r\n");
    EXPECT_EQ(
        model->comments.lines(), (std::vector<std::string>{"first", "  indented text", "", "!SFV_COMMENT_START here"}));
    ASSERT_EQ(model->files.size(), 2u);
    EXPECT_EQ(model->files[0].Name, "inside.txt");
    EXPECT_EQ(model->files[1].Name, "outside.txt");
}

TEST_F(SfvReader, LineEndsNulAndEmptyText)
{
    // CRLF, LF and a lone CR each end a line, and the last line needs no break.
    parse("a 1\r\nb 2\nc 3\rd 4");
    EXPECT_EQ(model->files.size(), 4u);
    // The view is 12 bytes long so it includes the NUL; everything from the NUL on is ignored,
    // which leaves two entries.
    parse(std::string_view("a 1\nb 2\0c 3\n", 12));
    EXPECT_EQ(model->files.size(), 2u);
    // Empty text still clears the entries and comments left by the previous parse.
    parse("");
    EXPECT_EQ(model->files.size(), 0u);
    EXPECT_EQ(model->comments.count(), 0u);
}

TEST_F(SfvReader, EntriesAreLookedUpBesideTheSfvFile)
{
    dir.write("present.txt", "12345");
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/file.txt", "x");
    // The backslash in sub\file.txt is taken as a folder separator when the file is looked up.
    dir.write("set.sfv", "present.txt 00000001\nabsent.txt 00000002\nsub\\file.txt 00000003\n");
    model->fields.edtVerifySFVFileName = dir.file("set.sfv");
    model->LoadSFVFile();
    // Only the absent entry is marked Missing; the size text and the found count come from the
    // files that exist.
    EXPECT_EQ(statesOf(), "-,Missing,-");
    EXPECT_EQ(sizeTextOf(model->files[0], locale), "5");
    EXPECT_EQ(model->files.filesFoundText, "2 file(s) found out of 3");
}

TEST_F(SfvReader, AFileReadInPiecesGivesWhatItsWholeTextGives)
{
    // Line breaks of every kind, and a comment block, falling on the edge of a read.
    const std::string lines = ";!SFV_COMMENT_START\r\n;note\r;!SFV_COMMENT_END\nedge.txt 00000001\r\nx 2\r\r\ny 3\n";
    model->fields.edtVerifySFVFileName = dir.file("set.sfv");
    for (std::size_t shift = 0; shift < lines.size() + 2; ++shift) {
        // The header line is 1 + (65528 - shift) + 2 bytes long, so byte 65536 of the text falls
        // at offset shift + 5 of lines. It moves one character further on each pass, across every
        // line break and marker.
        const std::string text = ";" + std::string(65536 - 8 - shift, '-') + "\r\n" + lines + "last 00000004";
        // The in-memory parse gives the reference result; the same text written to disk must load
        // to the same states, comments and names.
        parse(text);
        const std::string whole = statesOf() + "|" + model->comments.text();
        std::vector<std::string> names;
        for (const TFileEntry& entry : model->files.entries())
            names.push_back(entry.Name);

        dir.write("set.sfv", text);
        model->LoadSFVFile();
        EXPECT_EQ(statesOf() + "|" + model->comments.text(), whole) << shift;
        ASSERT_EQ(model->files.size(), names.size()) << shift;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(model->files[i].Name, names[i]) << shift;
    }
    // After the last pass the entries are edge.txt, x, y and last, and the only comment line is
    // note.
    EXPECT_EQ(model->files.size(), 4u);
    EXPECT_EQ(model->comments.count(), 1u);
}

TEST_F(SfvReader, UnreadableFileEmptiesTheListAndSaysSo)
{
    model->fields.edtVerifySFVFileName = dir.file("a.sfv");
    dir.write("a.sfv", "x.txt 00000001\n");
    model->LoadSFVFile();
    // A leftover comment, so the checks below can show that a failed load clears comments as well.
    model->comments.append("old");
    model->fields.edtVerifySFVFileName = dir.file("absent.sfv");
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the Error.
    EXPECT_THROW(
        {
            try {
                model->LoadSFVFile();
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()), "Cannot open file " + dir.file("absent.sfv"));
                throw;
            }
        },
        Error);
    EXPECT_TRUE(model->files.empty());
    EXPECT_EQ(model->comments.count(), 0u);

    // A file another program is writing (holding an exclusive lock) cannot be read either.
    const test::HeldFile writer(dir.file("a.sfv"), test::Holding::Writing);
    // Stops the test if the lock could not be taken, since the throw below would then prove
    // nothing.
    ASSERT_TRUE(writer.held());
    model->fields.edtVerifySFVFileName = dir.file("a.sfv");
    EXPECT_THROW(model->LoadSFVFile(), Error);
}

} // namespace
} // namespace pellucid
