/*
 * Tests the model's processing mode. They cover the elapsed-time and percent helpers, and how
 * BeginProcessing and EndProcessing nest so that only the outermost pair switches the page, title
 * and elapsed panel. They check that an abort request lasts until the next outermost run, and that
 * an error thrown by a run is the one reported even when restoring the window throws as well.
 */
#include "app/Dispatch.h"
#include "support/ModelFixture.h"

#include <regex>

namespace pellucid {
namespace {

TEST(ProcessingText, ElapsedAndPercent)
{
    using std::chrono::milliseconds;
    // 127045 ms is 2 min 7 s 45 ms; the character passed in goes between minutes and seconds.
    EXPECT_EQ(formatElapsed(milliseconds(2 * 60000 + 7045), ':'), "02m:07s.045ms");
    // 3723004 ms is 1 h 2 min 3 s 4 ms; no hours are printed, so only the minutes within the hour
    // show.
    EXPECT_EQ(formatElapsed(milliseconds(3600000 + 2 * 60000 + 3004), ':'), "02m:03s.004ms");
    EXPECT_EQ(formatElapsed(milliseconds(0), '.'), "00m.00s.000ms");
    // 3 of 8 is 37.5 percent, shown as 37: the result is rounded down.
    EXPECT_EQ(percentDone(3, 8), 37);
    EXPECT_EQ(percentDone(53, 100), 53);
    EXPECT_EQ(percentDone(8, 8), 100);
}

class Processing : public test::ModelFixture { };

TEST_F(Processing, NestedRunsChangeOnlyTheirProgress)
{
    model->files.AddFileToCreate("a");
    model->files.AddFileToCreate("b");
    model->folders.AddFolder(dir.path());
    model->activePage = Page::Multi;

    model->processing.BeginProcessing("Multi", model->files.size(), model->folders.size());
    ProcessingDisplay& display = model->processing.display;
    EXPECT_EQ(model->activePage, Page::Processing);
    EXPECT_TRUE(display.prgFolderCount.visible);
    // Two files and one folder give maximums of 1 and 0, one below each count.
    EXPECT_EQ(display.prgFolderCount.max, 0);
    EXPECT_EQ(display.prgProcessingCount.max, 1);
    model->applicationTitle = "50% Multi";
    model->invoke(CommandId::actAbort);

    model->files.clear();
    display.prgProcessingCount.max = 7;
    // A nested begin keeps the outer run's operation name and abort flag.
    model->processing.BeginProcessing("Verified", 0);
    EXPECT_EQ(display.prgProcessingCount.max, 7); // an empty list keeps the maximum
    EXPECT_TRUE(model->processing.AbortRequested);
    EXPECT_EQ(model->processing.OperationName, "Multi");
    // Ending the inner run restores nothing of the window yet.
    model->processing.EndProcessing();
    EXPECT_EQ(display.elapsedPanel, "");
    EXPECT_EQ(model->applicationTitle, "50% Multi");
    EXPECT_EQ(model->activePage, Page::Processing);

    model->processing.EndProcessing();
    EXPECT_EQ(model->activePage, Page::Multi);
    EXPECT_EQ(model->applicationTitle, "PELLUCID");
    EXPECT_TRUE(std::regex_match(display.elapsedPanel, std::regex("Took: \\d\\dm:\\d\\ds\\.\\d{3}ms")))
        << display.elapsedPanel; // however long a loaded machine took
    EXPECT_TRUE(model->processing.AbortRequested); // kept until the next outermost run

    // A new outermost run clears the old abort and hides the folder bar, since no folder count is
    // given.
    model->processing.BeginProcessing("Written", 0);
    EXPECT_FALSE(model->processing.AbortRequested);
    EXPECT_FALSE(display.prgFolderCount.visible);
    model->processing.EndProcessing();
}

TEST_F(Processing, AnErrorInARunIsReportedEvenWhenRestoringTheWindowFailsToo)
{
    dir.write("a.bin", std::string(3 * 65535, 'a'));
    dir.write("set.sfv", "a.bin 00000001\r\n");
    OpenSFVFile(*model, dir.file("set.sfv"));
    // Each pending-events poll during the run throws, and the repaint once the run is over throws
    // too.
    view.onPendingEvents = [] { throw std::runtime_error("the run's own error"); };
    view.onChanged = [&](Change what) {
        if (what == Change::Processing && !model->processing.busy())
            throw std::bad_alloc(); // repainting the restored window fails as well
    };
    try {
        model->invoke(CommandId::actVerifySFV);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the run's own error");
    }
    EXPECT_EQ(model->processing.Depth, 0);
    EXPECT_EQ(model->activePage, Page::Verify);

    // Without an error on its way, a failing repaint is an error of its own.
    view.onPendingEvents = nullptr;
    EXPECT_THROW(model->invoke(CommandId::actVerifySFV), std::bad_alloc);
    EXPECT_EQ(model->processing.Depth, 0);
}

TEST_F(Processing, EscWhileIdleDoesNothing)
{
    EXPECT_FALSE(model->invoke(CommandId::actAbort));
    EXPECT_FALSE(model->processing.AbortRequested);
}

} // namespace
} // namespace pellucid
