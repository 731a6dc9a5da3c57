// The data-service error box: the names of the statuses and the three-line message.
#include "marketdata/fast_track_error.h"

#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The numbers have gaps, so the look-up is by exact value: -9 and -100 sit next to or near known
// statuses and still give an empty text, as do 0 and positive numbers.
TEST(FastTrackError, NamesOfTheStatuses) {
    const std::vector<std::pair<Long, std::string>> cases = {
        {-1, "unable to open database file"},
        {-2, "database file corrupt"},
        {-3, "bad INI file"},
        {-4, "bad symbols file"},
        {-5, "no such issue"},
        {-6, "issue corrupt"},
        {-7, "symbols file-database mismatch"},
        {-8, "index out of bounds"},
        {-99, "general failure"},
        {-999, "system failure"},
        {-20, "no price up to today"}, // the program's own: prices only after today
        {-9, ""},
        {-100, ""},
        {0, ""},
        {5, ""},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(GetFastTrackErrorText(status), text) << status;
}

// The caller's text, the status name and the number are joined by single carriage returns, without
// line feeds. With the last argument false the program goes on after the box.
TEST(FastTrackError, ShowsTextNameAndNumberInAnOkBoxTitledError) {
    FakeUserInterface ui;
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    ShowFastTrackError(ui, -5, "Unable to get prices for XYZ", false);
    const auto boxes = ui.CallsOf(UiCallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to get prices for XYZ\rno such issue\r(error -5)");
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_FALSE(ui.ProgramEnding());
}

// The separators stay even when the name between them is empty, so the number keeps its place on
// the third line.
TEST(FastTrackError, UnknownStatusLeavesTwoCarriageReturnsInARow) {
    FakeUserInterface ui;
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    ShowFastTrackError(ui, -9, "Unable to get max days", false);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Unable to get max days\r\r(error -9)"});
}

// The sign of the status is tested before the fatal flag, so callers can pass each status through
// without checking it first.
TEST(FastTrackError, StatusOfZeroOrMoreShowsNothingEvenWhenFatal) {
    FakeUserInterface ui; // any box would fail the test: none is scripted
    ShowFastTrackError(ui, 0, "x", true);
    ShowFastTrackError(ui, 7, "x", true);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_FALSE(ui.ProgramEnding());
}

// The order matters: ending first would leave the user without the reason. The fake only records
// the request to end, which is why the test can go on and look at both calls.
TEST(FastTrackError, FatalEndsTheProgramAfterTheBox) {
    FakeUserInterface ui;
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    ShowFastTrackError(ui, -1, "Unable to open", true);
    ASSERT_EQ(ui.Calls().size(), 2u);
    EXPECT_EQ(ui.Calls()[0].kind, UiCallKind::MessageBox);
    EXPECT_EQ(ui.Calls()[1].kind, UiCallKind::EndProgram);
}

} // namespace
} // namespace kv
