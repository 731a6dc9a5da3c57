// The boxes of every window that take their value on a key release: a text pasted or dropped
// with the mouse comes with no key, and must still be the value used once the box is left or
// a command reads the window. The table lists every such box; a box wired to a key release
// that the table does not list fails, whether found on a window or in the program's source.
#include "engine/run_control.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens_test_support.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/app_settings.h"
#include "results/frm_order.h"
#include "results/frm_order_handlers.h"
#include "ui/batch/frm_batch.h"
#include "ui/batch/frm_batch_handlers.h"
#include "ui/batch/frm_pref.h"
#include "ui/batch/frm_pref_handlers.h"
#include "ui/strategy_screen/date_fields.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

// A box that takes its value on a key release, the hidden box holding its day, and the day
// whose date is pasted into it.
struct KeyUpBox {
    const char* window;
    const char* box;
    const char* dayBox;
    int pastedDay;
};

const KeyUpBox KeyUpBoxes[] = {
    {"frmTab", "txtDayone", "txtDayone2", 150},
    {"frmTab", "txtDayend", "TxtDayend2", 400},
    {"frmOpt", "txtBegDate", "txtbegdate2", 120},
    {"frmOpt", "txtEndDate", "txtenddate2", 400},
    {"frmOpt", "txtOSbegdate", "txtOSbegdate2", 410},
    {"frmOpt", "txtOSenddate", "txtOSenddate2", 550},
};

// Every window that holds text boxes, with its handlers wired as the program wires them,
// over the option screens' calendar of 600 market days.
struct Windows : test::ScreensWorld {
    FrmTab frmTab;
    FrmTabHandlers tabHandlers{frmTab, market, ui};
    FrmBatch frmBatch;
    std::string programDirectory = "/opt/kelvidore";
    FrmBatchHandlers batchHandlers{frmBatch, frmTab.CMDialog1, programDirectory, ui, {}};
    FrmPref frmPref;
    AppSettings settings;
    FrmPrefHandlers prefHandlers{frmPref, settings, ui, {}};
    FrmResults frmResults;
    RunControl control;
    FrmResultsHandlers resultsHandlers{frmResults, control};
    std::vector<Integer> orders;
    Integer count = 0;
    Single fraction = 0;
    FrmOrder frmOrder;
    FrmOrderHandlers orderHandlers{
        frmOrder,
        FundRankContext{frmTab, market, service, ui,
                        FundRankSource{orders, orders, orders, count, count, fraction}},
        {}};

    Windows() {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        frmTab.txtDayone2.SetText("100");
        frmTab.TxtDayend2.SetText("500");
        StepDayIndex(market, frmTab.txtDayone, frmTab.txtDayone2, 0);
        StepDayIndex(market, frmTab.txtDayend, frmTab.TxtDayend2, 0);
    }

    std::vector<Form*> All() {
        return {&frmTab,
                &screens.frmOpt(),
                &screens.frmOpt2(),
                &screens.frmOpt3(),
                &screens.frmOpt4(),
                &screens.frmOpt5(),
                &frmBatch,
                &frmPref,
                &frmResults,
                &frmOrder};
    }
    Form& Window(const std::string& name) {
        for (Form* f : All())
            if (f->Name() == name) return *f;
        throw std::logic_error("no window " + name);
    }
};

std::vector<std::string> Listed() {
    std::vector<std::string> keys;
    for (const KeyUpBox& b : KeyUpBoxes) keys.push_back(std::string(b.window) + "." + b.box);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(KeylessTextBoxes, TheTableListsEveryBoxOfTheWindowsWithAKeyRelease) {
    Windows w;
    std::vector<std::string> found;
    for (Form* f : w.All())
        for (Control* c : f->Controls())
            if (auto* box = dynamic_cast<TextBox*>(c); box && box->KeyUp)
                found.push_back(f->Name() + "." + box->Key());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, Listed());
}

// A window the test above does not build is still found: every key-release handler the
// program's source wires names a listed box.
TEST(KeylessTextBoxes, TheTableListsEveryBoxTheSourceWiresToAKeyRelease) {
    const std::filesystem::path src = std::filesystem::path(KV_FIXTURES_DIR) / ".." / ".." / "src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    const std::regex wired(R"((\w+)(?:\[[^\]]*\]|\(\w+\))?\s*\.\s*KeyUp\s*=[^=])");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), wired), end; m != end; ++m)
            found.insert((*m)[1].str());
    }
    std::set<std::string> listed;
    for (const KeyUpBox& b : KeyUpBoxes) listed.insert(b.box);
    EXPECT_EQ(found, listed);
}

TEST(KeylessTextBoxes, APastedValueIsTheOneUsedOnceTheBoxIsLeftOrACommandReadsTheWindow) {
    struct Way {
        const char* name;
        std::function<void(Form&, TextBox&)> take;
    };
    const Way ways[] = {
        {"the box left", [](Form&, TextBox& box) { box.PersonLeaves(); }},
        {"a command reads the window", [](Form& form, TextBox&) { TakeKeylessTexts(form); }},
    };
    for (const Way& way : ways) {
        for (const KeyUpBox& b : KeyUpBoxes) {
            SCOPED_TRACE(std::string(way.name) + ": " + b.window + "." + b.box);
            Windows w;
            Form& form = w.Window(b.window);
            auto& box = dynamic_cast<TextBox&>(*form.Find(b.box));
            auto& dayBox = dynamic_cast<TextBox&>(*form.Find(b.dayBox));
            const std::string kept = dayBox.Text();
            const std::string date = DayIndexDateText(w.market, Integer(b.pastedDay));
            box.TypeText(date); // pasted: no key is released
            ASSERT_EQ(dayBox.Text(), kept);
            way.take(form, box);
            EXPECT_EQ(dayBox.Text(), std::to_string(b.pastedDay));
            EXPECT_EQ(box.Text(), date);
            EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{});
        }
    }
}

// A date typed key by key is taken by its key releases; leaving the box or a command
// takes nothing more, so a value the box's key release changed stays as it left it.
TEST(KeylessTextBoxes, ATypedValueIsNotTakenAgain) {
    for (const KeyUpBox& b : KeyUpBoxes) {
        SCOPED_TRACE(std::string(b.window) + "." + b.box);
        Windows w;
        Form& form = w.Window(b.window);
        auto& box = dynamic_cast<TextBox&>(*form.Find(b.box));
        int keyUps = 0;
        const auto keyUp = box.KeyUp;
        box.KeyUp = [&](int key, int shift) {
            ++keyUps;
            keyUp(key, shift);
        };
        box.TypeText(DayIndexDateText(w.market, Integer(b.pastedDay)));
        box.PersonKeyUp('9', 0);
        TakeKeylessTexts(form);
        EXPECT_EQ(keyUps, 1);
    }
}

// A date typed key by key in a shorter form, or a text that is no date: once the box is left
// or a command reads the window, each date box shows the day the program uses.
TEST(KeylessTextBoxes, EachDateBoxShowsTheDayUsedWhateverWasTypedInIt) {
    struct Typed {
        const char* text;
        bool date; ///< a date of 1 June 1999, else no date at all
    };
    const Typed typed[] = {{"6/1/1999", true},    {"06/1/1999", true}, {"6/01/1999", true},
                           {"13/01/1999", false}, {"abc", false},      {"", false},
                           {"2/30/1999", false}};
    struct Way {
        const char* name;
        std::function<void(Windows&, const std::string&, TextBox&)> take;
    };
    const Way ways[] = {
        {"the box left", [](Windows&, const std::string&, TextBox& box) { box.PersonLeaves(); }},
        {"a command reads the window",
         [](Windows& w, const std::string& window, TextBox&) {
             if (window == "frmTab")
                 TakeShownDates(w.frmTab, w.market);
             else
                 w.screens.TakeKeylessTexts();
         }},
    };
    for (const Way& way : ways) {
        for (const KeyUpBox& b : KeyUpBoxes) {
            for (const Typed& t : typed) {
                SCOPED_TRACE(std::string(way.name) + ": " + b.window + "." + b.box + " \"" +
                             t.text + "\"");
                Windows w;
                Form& form = w.Window(b.window);
                auto& box = dynamic_cast<TextBox&>(*form.Find(b.box));
                auto& dayBox = dynamic_cast<TextBox&>(*form.Find(b.dayBox));
                const std::string kept = dayBox.Text();
                const std::string text = t.text;
                box.TypeText("");
                box.PersonKeyUp(8, 0);
                for (std::size_t n = 1; n <= text.size(); ++n) {
                    box.TypeText(text.substr(0, n));
                    box.PersonKeyUp(text[n - 1], 0);
                }
                way.take(w, b.window, box);
                const int day = static_cast<int>(Val(dayBox.Text()));
                EXPECT_EQ(box.Text(), DayIndexDateText(w.market, Integer(day)));
                if (t.date)
                    EXPECT_EQ(day, test::DayOf(w.market, DateSerial(1999, 6, 1)));
                else
                    EXPECT_EQ(dayBox.Text(), kept);
                EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{});
            }
        }
    }
}

} // namespace
} // namespace kv
