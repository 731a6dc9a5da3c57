// A strategy screen ready for strategies: its lists filled, a small calendar, a main
// window with the detail printout commands, the scripted ui and a scratch folder.
#pragma once

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/market_data.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/apply_defaults.h"
#include "strategy/strategy_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kv::testing {

/// The two main-window commands that applying a strategy enables or disables.
class MainCommands : public Form {
public:
    MainCommands() : Form("frmMain") {}
    MenuItem mnuFilePrintDetail{this, "mnuFilePrintDetail"}; ///< File > Print Detail
    CommandButton cmdPrintDetail{this, "cmdPrintDetail"};    ///< tool-bar Print Detail
};

/// Screen, calendar and scratch folder of one test.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by the process too: two checkouts' tests may run at once.
        dir = std::filesystem::temp_directory_path() /
              ("kv_strategy_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);

        for (const char* caption : StrategyListCaptions) frmTab.cboStrategy.AddItem(caption);
        for (const char* line :
             {"GROWTH   Growth funds", "INCOME   Income funds", "SECTOR   Sector funds"})
            frmTab.lstNames.AddItem(line);
        for (const char* line : {"SP-CP  S&P 500", "VMMXX  Money market", "FCNTX  Contrafund"})
            frmTab.lstIndex.AddItem(line);

        market.NumDays = 20;
        market.MaxDays = 20;
        market.DateTable.assign(21, 0);
        for (int d = 1; d <= 20; ++d) market.DateTable[std::size_t(d)] = DateSerial(2020, 1, d);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// What ApplyDefaults works on.
    ApplyDefaultsTarget Target() {
        return ApplyDefaultsTarget{frmTab, &frmMain, market, "/data/ft", "  /opt/kv  "};
    }

    /// Writes `record` as a file of `length` bytes (cut, or padded with 0x5A).
    std::string WriteRecord(const StrategyRecord& record, std::size_t length,
                            const std::string& name = "s.dft") {
        Bytes b = EncodeStrategyRecord(record);
        b.resize(length, 0x5A);
        return WriteBytes(b, name);
    }
    /// Writes raw bytes to a file of the scratch folder; returns its path.
    std::string WriteBytes(const Bytes& b, const std::string& name) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return p.string();
    }
    /// The bytes of a file.
    static Bytes ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    FrmTab frmTab;
    MainCommands frmMain;
    MarketData market;
    FakeUserInterface ui;
    std::filesystem::path dir;
};

/// `s` as a text field of `width` characters holds it: cut, or padded with blanks.
std::string Pad(const std::string& s, std::size_t width);

/// A record every field of which the screen can show and give back unchanged: ticks 0
/// or 1, one option of each group, texts padded to their widths, days inside the calendar.
StrategyRecord FullScreenRecord();

} // namespace kv::testing
