// The start and end dates: typing, leaving and stepping keep each date box and its hidden
// day index in step, the end after the start and the start at or after the minimum start
// day. Dates of day indexes are worked out by hand from the calendar.
#include "screen_test_support.h"

#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/date_fields.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

// 400 consecutive days: day d is 1 January 2020 + d days, so day 1 is 01/02/2020, day 51
// 02/21/2020, day 60 03/01/2020, day 101 04/11/2020, day 199 07/18/2020.
class DateFields : public ::testing::Test {
protected:
    DateFields() : market(test::DailyMarket(400)), handlers(f, market, ui) {
        test::FillStrategyList(f);
        f.cboStrategy.SetListIndex(0);
        // RankRank with Buy max 29 and Sell max 50 and no stop: the minimum start day is 51.
        f.txtBuymax.SetText("29");
        f.txtSelmax.SetText("50");
        f.chkCorr.SetValue(0);
        SetDays(100, 200);
    }
    void SetDays(int start, int end) {
        f.txtDayone2.SetText(std::to_string(start));
        f.TxtDayend2.SetText(std::to_string(end));
        f.txtDayone.SetText("start");
        f.txtDayend.SetText("end");
    }
    void TypeStart(const std::string& text) {
        f.txtDayone.TypeText(text);
        f.txtDayone.PersonKeyUp(0, 0);
    }
    void TypeEnd(const std::string& text) {
        f.txtDayend.TypeText(text);
        f.txtDayend.PersonKeyUp(0, 0);
    }
    int S() const { return std::stoi(f.txtDayone2.Text()); }
    int E() const { return std::stoi(f.TxtDayend2.Text()); }

    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
    FrmTabHandlers handlers;
};

struct TypedDate {
    const char* name;
    int start, end;    // day indexes before the key
    const char* typed; // text in the box when the key is released
    int wantStart, wantEnd;
    const char* wantText; // the box's text afterwards
};

TEST_F(DateFields, TypingTheStartDate) {
    const TypedDate cases[] = {
        {"inside the bounds stays", 100, 200, "03/01/2020", 60, 200, "03/01/2020"},
        {"before the minimum start day becomes it", 100, 200, "01/10/2020", 51, 200, "02/21/2020"},
        {"on the end day becomes the day before it", 100, 200, "12/31/2020", 199, 200,
         "07/18/2020"},
        {"before the calendar: day 1, then the minimum", 100, 200, "01/01/2019", 51, 200,
         "02/21/2020"},
        {"an end before the minimum wins over it", 100, 40, "03/01/2020", 39, 40, "02/09/2020"},
        {"below the minimum whatever the end", 100, 40, "01/10/2020", 51, 40, "02/21/2020"},
        {"a short text judges the kept day", 100, 200, "03/0", 100, 200, "03/0"},
        {"a short text under a too early day is overwritten", 20, 200, "03/0", 51, 200,
         "02/21/2020"},
    };
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(c.name);
        SetDays(c.start, c.end);
        TypeStart(c.typed);
        EXPECT_EQ(S(), c.wantStart);
        EXPECT_EQ(E(), c.wantEnd);
        EXPECT_EQ(f.txtDayone.Text(), c.wantText);
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(DateFields, TypingTheEndDate) {
    const TypedDate cases[] = {
        {"after the start stays", 100, 200, "12/31/2020", 100, 365, "12/31/2020"},
        {"on or before the start becomes the day after it", 100, 200, "03/01/2020", 100, 101,
         "04/11/2020"},
        {"a short text changes nothing", 100, 200, "1/5", 100, 200, "1/5"},
        {"a start on the last day keeps the end on it", 400, 200, "03/01/2020", 400, 400,
         "02/04/2021"},
    };
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(c.name);
        SetDays(c.start, c.end);
        TypeEnd(c.typed);
        EXPECT_EQ(S(), c.wantStart);
        EXPECT_EQ(E(), c.wantEnd);
        EXPECT_EQ(f.txtDayend.Text(), c.wantText);
    }
}

TEST_F(DateFields, ADayWithoutTradingMovesBothBoxesToTheNextTradingDay) {
    // Weekdays only from Wednesday 1 January 2020: day 4 is Monday 6 January.
    MarketData weekdays;
    weekdays.DateTable.assign(1, 0);
    for (Long s = DateSerial(2020, 1, 1); weekdays.DateTable.size() <= 300; ++s)
        if (Weekday(s) != weekday::Saturday && Weekday(s) != weekday::Sunday)
            weekdays.DateTable.push_back(s);
    weekdays.MaxDays = weekdays.NumDays = 300;
    FrmTab g;
    FakeUserInterface fake;
    FrmTabHandlers h(g, weekdays, fake);
    g.txtDayone2.SetText("1");
    g.TxtDayend2.SetText("200");
    g.txtDayend.TypeText("01/04/2020");
    g.txtDayend.PersonKeyUp(0, 0);
    EXPECT_EQ(g.TxtDayend2.Text(), "4");
    EXPECT_EQ(g.txtDayend.Text(), "01/06/2020");
}

struct LeftDate {
    const char* name;
    bool startBox;
    const char* typed;
    const char* wantText;
    int wantIndex;
};

TEST_F(DateFields, LeavingADateBox) {
    const LeftDate cases[] = {
        {"end: a short date is written out and converted", false, "1/5/2020", "01/05/2020", 4},
        {"end: a full date in another form stays as typed", false, "03-01-2020", "03-01-2020", 60},
        {"start: a full date in another form is written out", true, "03-01-2020", "03/01/2020", 60},
        {"start: no bound applies on leaving", true, "1/5/2020", "01/05/2020", 4},
        // Text that is no date leaves the kept day and shows its date again.
        {"end: an empty box", false, "", "07/19/2020", 200},
        {"start: a mistyped month", true, "13/45/2020", "04/10/2020", 100},
    };
    for (const LeftDate& c : cases) {
        SCOPED_TRACE(c.name);
        SetDays(100, 200);
        TextBox& box = c.startBox ? f.txtDayone : f.txtDayend;
        box.TypeText(c.typed);
        box.PersonLeaves();
        EXPECT_EQ(box.Text(), c.wantText);
        EXPECT_EQ(c.startBox ? S() : E(), c.wantIndex);
        EXPECT_EQ(c.startBox ? E() : S(), c.startBox ? 200 : 100);
    }
}

// A date pasted or dropped with the mouse reaches the box without a key: leaving the box, or
// a run taking the dates, makes the run's day the one the box shows.
struct ArrivedDate {
    const char* name;
    bool startBox;
    const char* arrived; // the box's text, changed without a key
    const char* wantText;
    int wantStart, wantEnd;
};

const ArrivedDate ArrivedDates[] = {
    {"end: a full date", false, "03/01/2020", "03/01/2020", 100, 60},
    {"end: a full date in another form stays as it came", false, "12-31-2020", "12-31-2020", 100,
     365},
    {"end: a short date", false, "7/1/2020", "07/01/2020", 100, 182},
    {"end: past the data, the last day", false, "01/01/2030", "02/04/2021", 100, 400},
    {"end: no date keeps the day and shows it", false, "sometime", "07/19/2020", 100, 200},
    {"start: a full date", true, "03/01/2020", "03/01/2020", 60, 200},
    {"start: a short date", true, "3/1/2020", "03/01/2020", 60, 200},
    {"start: before the calendar, day 1", true, "06/30/2019", "01/02/2020", 1, 200},
};

TEST_F(DateFields, ADateThatArrivesWithoutAKeyCountsWhenTheBoxIsLeftOrARunTakesIt) {
    struct Way {
        const char* name;
        std::function<void(TextBox&)> take;
    };
    const Way ways[] = {
        {"the box left", [](TextBox& box) { box.PersonLeaves(); }},
        {"a run takes the dates", [this](TextBox&) { TakeShownDates(f, market); }},
    };
    for (const Way& way : ways) {
        for (const ArrivedDate& c : ArrivedDates) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            SetDays(100, 200);
            f.txtDayone.SetText("04/10/2020");
            f.txtDayend.SetText("07/19/2020");
            TextBox& box = c.startBox ? f.txtDayone : f.txtDayend;
            box.TypeText(c.arrived);
            way.take(box);
            EXPECT_EQ(box.Text(), c.wantText);
            EXPECT_EQ(S(), c.wantStart);
            EXPECT_EQ(E(), c.wantEnd);
        }
    }
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(DateFields, TakingTheDatesLeavesTypedAndSteppedDaysAsTheyAre) {
    SetDays(100, 200);
    TypeEnd("03/01/2020");   // on or before the start: the day after it
    TypeStart("01/10/2020"); // before the minimum start day: day 51
    f.spnDayend.PressUp();
    TakeShownDates(f, market);
    EXPECT_EQ(S(), 51);
    EXPECT_EQ(f.txtDayone.Text(), "02/21/2020");
    EXPECT_EQ(E(), 102);
    EXPECT_EQ(f.txtDayend.Text(), "04/12/2020");

    // Written by code with no date shown yet: the boxes show the days the run uses.
    f.txtDayone2.SetText("70");
    f.TxtDayend2.SetText("300");
    f.txtDayone.SetText("");
    f.txtDayend.SetText("");
    TakeShownDates(f, market);
    EXPECT_EQ(S(), 70);
    EXPECT_EQ(f.txtDayone.Text(), "03/11/2020");
    EXPECT_EQ(E(), 300);
    EXPECT_EQ(f.txtDayend.Text(), "10/27/2020");
}

// A box whose value were taken only on a key release would miss a pasted value the same
// way; the two date boxes are the only ones, and leaving them takes their text.
TEST_F(DateFields, OnlyTheDateBoxesTakeTheirValueOnAKeyRelease) {
    std::vector<std::string> withKeyUp;
    for (Control* c : f.Controls())
        if (auto* box = dynamic_cast<TextBox*>(c); box && box->KeyUp) {
            withKeyUp.push_back(box->Key());
            EXPECT_TRUE(box->LostFocus) << box->Key();
        }
    EXPECT_EQ(withKeyUp, (std::vector<std::string>{"txtDayone", "txtDayend"}));
}

TEST_F(DateFields, AnEndLeftBeforeTheStartIsRestoredByTheNextKeyNotByTheSpinButtons) {
    f.txtDayend.TypeText("1/5/2020");
    f.txtDayend.PersonLeaves();
    EXPECT_EQ(E(), 4);
    f.spnDayend.PressDown();
    EXPECT_EQ(E(), 4);
    EXPECT_EQ(ui.Beeps(), 1);
    f.txtDayend.PersonKeyUp(0, 0);
    EXPECT_EQ(E(), 101);
    EXPECT_EQ(f.txtDayend.Text(), "04/11/2020");
}

struct Spin {
    const char* name;
    int start, end;
    bool startButton, up;
    int wantStart, wantEnd;
    int beeps;
    const char* message; // "" for none
};

TEST_F(DateFields, SpinButtons) {
    const char* pastData = "End date can not be greater than the number of days of the "
                           "FastTrack data";
    const Spin cases[] = {
        {"end up", 100, 200, false, true, 100, 201, 0, ""},
        {"end up past the data", 100, 400, false, true, 100, 400, 0, pastData},
        {"end down", 100, 102, false, false, 100, 101, 0, ""},
        {"end down onto the start's next day", 100, 101, false, false, 100, 101, 1, ""},
        {"start up", 198, 200, true, true, 199, 200, 0, ""},
        {"start up onto the end's day before", 199, 200, true, true, 199, 200, 1, ""},
        {"start down", 52, 200, true, false, 51, 200, 0, ""},
        {"start down below the minimum", 51, 200, true, false, 51, 200, 1, ""},
    };
    for (const Spin& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUserInterface fake;
        fake.SetDefaultMessageAnswer(MessageAnswer::Ok);
        FrmTab g;
        FrmTabHandlers h(g, market, fake);
        test::FillStrategyList(g);
        g.cboStrategy.SetListIndex(0);
        g.txtBuymax.SetText("29");
        g.txtSelmax.SetText("50");
        g.chkCorr.SetValue(0);
        g.txtDayone2.SetText(std::to_string(c.start));
        g.TxtDayend2.SetText(std::to_string(c.end));
        SpinButton& button = c.startButton ? g.spnDayone : g.spnDayend;
        c.up ? button.PressUp() : button.PressDown();
        EXPECT_EQ(g.txtDayone2.Text(), std::to_string(c.wantStart));
        EXPECT_EQ(g.TxtDayend2.Text(), std::to_string(c.wantEnd));
        EXPECT_EQ(fake.Beeps(), c.beeps);
        const std::vector<std::string> messages = fake.MessageTexts();
        if (*c.message)
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(messages.empty());
    }
}

TEST_F(DateFields, StepsShowTheNewDate) {
    SetDays(52, 200);
    f.spnDayone.PressDown();
    EXPECT_EQ(f.txtDayone.Text(), "02/21/2020");
    f.spnDayone.PressDown();
    EXPECT_EQ(S(), 51);
    EXPECT_EQ(ui.Beeps(), 1);
    f.spnDayend.PressUp();
    EXPECT_EQ(f.txtDayend.Text(), "07/20/2020");
}

TEST_F(DateFields, ANumberTooLargeToReadIsReportedNotThrown) {
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    f.txtDayone2.SetText("1e999");
    f.txtDayone.TypeText("03/0");
    EXPECT_NO_THROW(f.txtDayone.PersonKeyUp(0, 0));
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

} // namespace
} // namespace kv
