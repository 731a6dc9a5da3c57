// A strategy screen with every handler wired, over a 400-day calendar, for the tests of
// the stop and buy-filter switches, their parameters and the spin buttons.
#pragma once

#include "screen_test_support.h"

#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::test {

/// The screen, its calendar, the scripted person and the wired handlers.
class WiredScreen : public ::testing::Test {
protected:
    WiredScreen() : market(DailyMarket(400)), handlers(f, market, ui) {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        FillStrategyList(f);
    }

    /// The text box of `key` ("txtBuymax", "txtSL0day(2)").
    TextBox& Box(const std::string& key) {
        auto* b = dynamic_cast<TextBox*>(f.Find(key));
        if (!b) ADD_FAILURE() << "no text box " << key;
        return *b;
    }
    /// The start day as the hidden box holds it.
    int Start() const { return std::stoi(f.txtDayone2.Text()); }
    /// Puts the start day at `day` by code, as a strategy file does.
    void SetStart(int day) { f.txtDayone2.SetText(std::to_string(day)); }
    /// The person types `text` into `key` and leaves it.
    void TypeAndLeave(const std::string& key, const std::string& text) {
        TextBox& b = Box(key);
        EXPECT_TRUE(b.Enabled()) << key << " cannot be typed into";
        b.TypeText(text);
        b.PersonLeaves();
    }
    /// Messages shown since the last call.
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = ui.MessageTexts();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seenMessages_), all.end());
        seenMessages_ = all.size();
        return fresh;
    }
    /// Beeps since the last call.
    int NewBeeps() {
        const int n = ui.Beeps() - seenBeeps_;
        seenBeeps_ = ui.Beeps();
        return n;
    }
    /// Forgets what was shown and sounded so far.
    void Forget() {
        NewMessages();
        NewBeeps();
    }

    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
    FrmTabHandlers handlers;

private:
    std::size_t seenMessages_ = 0;
    int seenBeeps_ = 0;
};

} // namespace kv::test
