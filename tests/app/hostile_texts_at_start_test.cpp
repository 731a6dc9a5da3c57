// Hostile texts typed into the option screens' boxes, left in place or not, under each of the
// thirteen strategies, then Start: the run starts and ends, or Start refuses naming what to
// change. A box the set-up does not read is neither converted nor refused; no text ends in an
// error box.
#include "app/run_session.h"
#include "control_keys.h"
#include "optimizer/settings/option_box_limits.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

bool IsErrorBox(const std::string& text) {
    return text.find("rror has occurred") != std::string::npos ||
           text.find("Error is:") != std::string::npos;
}

const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        "12 abc",     "0b101", "\t",     "Infinity", "NaN",   "-40000",
        "4294967296", "1e309", "&H7FFF", "",         " ",     "-0",
        "1d2",        "0x10",  "RSVX",   "Z",        "-1e-9", std::string(300, '9')};
    return texts;
}

TEST(HostileTextsAtStart, NoTextInAnyBoxUnderAnyStrategyEndsInAnErrorBox) {
    // Each seed five strategies in turn: the fixed seeds cover all thirteen.
    for (const unsigned seed : test::RandomSeeds({7001u, 7002u, 7003u, 6046u, 6087u, 6578u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 random(seed);
        for (int k = 0; k < 5 && !HasFailure(); ++k) {
            const int strategy = int((seed * 5 + unsigned(k)) % OptStrategyRows);
            SCOPED_TRACE("KV_SEED=" + std::to_string(seed) + ", strategy row " +
                         std::to_string(strategy));
            Session s(Disturb::Nothing);
            Program& p = s.program();
            OptionScreens& o = p.Options();
            std::vector<std::string> typed;
            const std::size_t before = s.ui().MessageTexts().size();
            s.onBeforeStart = [&] {
                o.frmOpt().chkStrategy.ForEach(
                    [&](int i, CheckBox& c) { c.SetValue(i == strategy ? 1 : 0); });
                const int boxes = 1 + int(random() % 4);
                for (int k = 0; k < boxes; ++k) {
                    const int screen = 1 + int(random() % 5);
                    const std::vector<Control*>& controls = OptionScreenForm(o, screen).Controls();
                    auto* t = dynamic_cast<TextBox*>(controls[random() % controls.size()]);
                    if (!t || !t->Enabled() || t->Locked()) continue;
                    const std::string& text = HostileTexts()[random() % HostileTexts().size()];
                    for (std::size_t n = 0; n <= text.size(); ++n) {
                        t->TypeText(text.substr(0, n));
                        t->PersonKeyUp(0, 0);
                    }
                    // Left in place, or the box left.
                    if (random() % 2) t->PersonLeaves();
                    typed.push_back(t->Owner()->Name() + "." + t->Key() + " = \"" + t->Text() +
                                    "\"");
                }
            };
            // A text that works may lengthen the run: past a while, the person stops it.
            int pumps = 0;
            s.onPump = [&] {
                const RunUnderWay run = p.RunNow();
                if (run == RunUnderWay::None || ++pumps < 200) return;
                if (run == RunUnderWay::OptimizerPaused) {
                    EXPECT_TRUE(p.Optimizer().state.frmResults.cmdStop.PersonPress());
                } else if (p.Run().PauseRequest.empty()) {
                    p.MainForm().cmdPause.PersonPress();
                }
            };
            s.RunOptimizer();
            const std::vector<std::string>& all = s.ui().MessageTexts();
            for (std::size_t i = before; i < all.size(); ++i) {
                EXPECT_FALSE(IsErrorBox(all[i])) << all[i];
                EXPECT_EQ(test::ControlKeyIn(all[i]), "") << all[i];
            }
            EXPECT_EQ(p.RunNow(), RunUnderWay::None);
            EXPECT_FALSE(p.Optimizer().state.RunActive);
            if (HasFailure() || std::getenv("KV_SHOW_PRESSES")) {
                std::cout << "strategy row " << strategy << "; typed: " << Joined(typed);
                for (std::size_t i = before; i < all.size(); ++i) std::cout << all[i] << "\n";
            }
        }
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace kv
