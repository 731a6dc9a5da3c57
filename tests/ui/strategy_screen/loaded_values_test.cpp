// A strategy file opened onto the screen may hold values no person could type: the screen's
// own checks bring them into range and one message names each changed field.
#include "services_test_support.h"

#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/strategy_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

class LoadedValues : public ::testing::Test, protected test::ServicesScreen {
protected:
    LoadedValues() {
        for (FrmTab* t : {&f, &source}) {
            for (int i = 0; i < 13; ++i) t->cboStrategy.AddItem("strategy " + std::to_string(i));
            t->cboStrategy.SetListIndex(0);
        }
        source.txtDayone2.SetText("60");
        source.TxtDayend2.SetText("300");
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    // Saves the source screen as a strategy file and opens it onto the wired screen.
    std::string Open() {
        StrategyRecord record;
        CollectDefaults(record, source);
        const std::string path = (folder.path / "S.DFT").string();
        SaveStrategyRecordAs(path, record);
        ui.QueueOpenFile(FileDialogResult::Chosen(path));
        StrategyRecord opened;
        std::string current;
        StrategyFileSession s{ui, opened, current,
                              ApplyDefaultsTarget{f, &frmMain, market, settings.DataDirectory,
                                                  settings.ProgramDirectory}};
        OpenStrategyFile(s);
        EXPECT_EQ(current, path);
        return path;
    }

    FrmTab source;
};

TEST_F(LoadedValues, ValuesBeyondWhatCanBeTypedAreBroughtIntoRangeAndNamed) {
    source.txtMany.SetText("27756");
    source.txtBuyDelta.SetText("0");
    source.txtDelay.SetText("5");
    const std::string path = Open();
    EXPECT_EQ(f.txtMany.Text(), "10");
    EXPECT_EQ(f.txtBuyDelta.Text(), "1");
    EXPECT_EQ(f.txtDelay.Text(), "1");
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "Ten is the maximum number of funds", "Delay can not be greater than one",
                  "Default file - " + path +
                      " holds values that cannot be entered on the screen; they were brought "
                      "into range:\n\"Buy Delta\" on the Strategy tab: 0 became 1\n\"# funds\" "
                      "on the Strategy tab: 27756 became 10\n\"Delay\" on the Strategy tab: 5 "
                      "became 1"}));
}

TEST_F(LoadedValues, ValuesThatCanBeTypedAreLeftAsTheFileHoldsThem) {
    source.txtMany.SetText("3");
    source.txtBuymax.SetText("50");
    Open();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.txtMany.Text(), "3");
    EXPECT_EQ(f.txtBuymax.Text(), "50");
    EXPECT_EQ(f.txtDayone2.Text(), "60");
}

} // namespace
} // namespace kv
