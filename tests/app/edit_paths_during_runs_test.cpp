// A text put into a box of an option screen while the optimizer runs, through each way a
// text reaches a box of the real window (offscreen): typed key by key, pasted with Ctrl+V,
// pasted with the middle button (taken by the run, or the box left first), dropped, and set
// through the box's own door with no key. Each way gives the same messages: a text the run refuses
// is refused with the run's one message naming the box and its screen, what the run keeps
// and when it can be changed; a text it follows says what the box's own rules say.
#include "app/person_hands.h"
#include "control_keys.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/option_box_limits.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// Texts a person may put into a box: symbols in the data and not, signs, numbers that work
// and do not, dates, nothing.
std::string DrawText(std::mt19937& random) {
    static const std::vector<std::string> pool = {
        "ZZZZZ", "-",     "MMKT", "FUNDA", "SP-CP", "",           "0",   "1",
        "-1",    "99999", "1.5",  "abc",   "12 ab", "01/05/2000", "100", "32768"};
    if (random() % 3 == 0) {
        std::string t = TypedText(random);
        return t.substr(0, 20);
    }
    return pool[random() % pool.size()];
}

// One box and text, put through every way in turn, each at a turn of the event loop after
// the run took the edits before it; the box set back to the run's value between two ways.
class EveryWay {
public:
    EveryWay(Session& s, unsigned seed) : s_(s), p_(s.program()), random_(seed) {}

    void Pumped() {
        const RunUnderWay run = p_.RunNow();
        if (run == RunUnderWay::None) return;
        if (Done()) {
            // Done: the run is stopped.
            if (run == RunUnderWay::OptimizerPaused)
                EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdStop.PersonPress());
            else if (p_.Run().PauseRequest.empty())
                p_.MainForm().cmdPause.PersonPress();
            return;
        }
        if (run == RunUnderWay::OptimizerPaused) {
            EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdCont.PersonPress());
            return;
        }
        const Long takes = p_.Optimizer().state.EditTakes;
        if (takes <= lastTakes_) return;
        lastTakes_ = takes;
        Step();
    }

    /// Three cases, and more until one of them is a refusal the ways are compared on.
    bool Done() const { return (cases_ >= Cases && refusals_ > 0) || cases_ >= MostCases; }

    int cases_ = 0;
    int refusals_ = 0; ///< cases the run refused
    static constexpr int Cases = 3;
    static constexpr int MostCases = 20;
    std::vector<std::string> said; ///< each case: the ways and what they said

private:
    void Step() {
        const std::size_t now = s_.ui().MessageTexts().size();
        switch (phase_) {
        case Phase::Draw:
            if (!Draw()) return;
            way_ = 0;
            [[fallthrough]];
        case Phase::Put: {
            before_ = now;
            hands_->Put(Ways[way_], text_);
            // What the way put into the box, before it is complete.
            put_.push_back(box_->Text());
            // A text that came with no key the run takes as it stands; the others are left,
            // and so is a box emptied with a key where nothing was pasted.
            const bool keyless = Ways[way_] == Way::MiddleTaken || Ways[way_] == Way::Dropped;
            if (!keyless || text_.empty()) hands_->Leave();
            phase_ = Phase::Look;
            return;
        }
        case Phase::Look: {
            const std::vector<std::string>& all = s_.ui().MessageTexts();
            messages_.emplace_back(all.begin() + long(before_), all.end());
            s_.NoteInputMessages(before_);
            // Back to the run's value, through the box's own door, for the next way.
            if (box_->Text() != kept_) {
                box_->TypeText(kept_);
                box_->PersonLeaves();
            }
            // A look-back the way took moved the begin dates, which the guard never moves
            // back: put back through their own doors, each way starts where the first did.
            for (auto& [date, text] : beginsKept_)
                if (date->Text() != text) {
                    date->TypeText(text);
                    date->PersonLeaves();
                }
            // A begin date drawn itself gives the day its own text gives when put back.
            const bool dateDrawn = std::any_of(beginsKept_.begin(), beginsKept_.end(),
                                               [&](const auto& b) { return b.first == box_; });
            for (const auto& [day, text] : daysKept_)
                if (!dateDrawn) {
                    EXPECT_EQ(day->Text(), text) << "a begin day not put back after " << name_;
                }
            s_.NoteInputMessages(now);
            if (++way_ < std::size(Ways)) {
                phase_ = Phase::Put;
                return;
            }
            Judge();
            phase_ = Phase::Draw;
            ++cases_;
            return;
        }
        }
    }

    // A box of an option screen a person can type in, and a text: half the time one of the
    // boxes this run reads, which a text can be refused in.
    bool Draw() {
        static const std::pair<int, const char*> read[] = {
            {1, "txtMMKT"},       {1, "txtBuymin(0)"}, {1, "txtBuyMax(0)"},   {1, "txtSellMin(0)"},
            {1, "txtSellMax(0)"}, {1, "txtEndDate"},   {3, "txtFirstPop(1)"}, {3, "txtPopSize(1)"},
            {3, "txtStratIndex"}, {4, "txttoppctmin"}, {4, "txttoppctmax"}};
        OptionScreens& o = p_.Options();
        for (int tries = 0; tries < 50; ++tries) {
            TextBox* t = nullptr;
            Form* f = nullptr;
            if (random_() % 2) {
                const auto& [n, key] = read[random_() % std::size(read)];
                f = &OptionScreenForm(o, n);
                t = dynamic_cast<TextBox*>(f->Find(key));
            } else {
                f = &OptionScreenForm(o, 1 + int(random_() % 5));
                const std::vector<Control*>& controls = f->Controls();
                t = dynamic_cast<TextBox*>(controls[random_() % controls.size()]);
            }
            if (!t || !t->Visible() || !t->Enabled() || t->Locked()) continue;
            auto hands = std::make_unique<Hands>(p_, f->Name(), *t);
            if (!hands->Usable()) continue;
            box_ = t;
            hands_ = std::move(hands);
            text_ = DrawText(random_);
            kept_ = t->Text();
            FrmOpt& o1 = o.frmOpt();
            beginsKept_.clear();
            for (TextBox* date : {&o1.txtBegDate, &o1.txtOSbegdate})
                beginsKept_.emplace_back(date, date->Text());
            daysKept_.clear();
            for (TextBox* day : {&o1.txtbegdate2, &o1.txtOSbegdate2})
                daysKept_.emplace_back(day, day->Text());
            name_ = f->Name() + "." + t->Key() + " \"" + kept_ + "\" <- \"" + text_ + "\"";
            messages_.clear();
            put_.clear();
            return true;
        }
        return false;
    }

    void Judge() {
        SCOPED_TRACE(name_);
        std::string all = name_ + "\n";
        for (std::size_t w = 0; w < messages_.size(); ++w) {
            all += std::string("  ") + NameOf(Ways[w]) + ":\n";
            for (const std::string& m : messages_[w]) all += "    " + m + "\n";
        }
        said.push_back(all);
        for (std::size_t w = 1; w < messages_.size(); ++w) {
            EXPECT_EQ(put_[w], put_[0]) << NameOf(Ways[w]) << " put another text";
            EXPECT_EQ(messages_[w], messages_[0]) << NameOf(Ways[w]) << " against keys\n" << all;
        }
        for (const std::vector<std::string>& m : messages_)
            for (const std::string& text : m) {
                EXPECT_EQ(test::ControlKeyIn(text), "") << text;
                EXPECT_EQ(text.find("rror has occurred"), std::string::npos) << text;
            }
        // A refusal names what the box keeps, which the run goes on with.
        for (const std::string& text : messages_[0])
            if (text.find("which the run goes on with") != std::string::npos) {
                ++refusals_;
                EXPECT_NE(text.find("keeps \"" + kept_ + "\""), std::string::npos) << all;
                EXPECT_NE(text.find(" screen"), std::string::npos) << all;
            }
    }

    enum class Phase { Draw, Put, Look };
    Session& s_;
    Program& p_;
    std::mt19937 random_;
    Long lastTakes_ = -1;
    Phase phase_ = Phase::Draw;
    std::size_t way_ = 0;
    std::size_t before_ = 0;
    TextBox* box_ = nullptr;
    std::unique_ptr<Hands> hands_;
    std::string text_, kept_, name_;
    std::vector<std::pair<TextBox*, std::string>> beginsKept_; ///< the begin dates shown
    std::vector<std::pair<TextBox*, std::string>> daysKept_;   ///< and their days
    std::vector<std::vector<std::string>> messages_;
    std::vector<std::string> put_;
};

TEST(EditPathsDuringRuns, EveryWayATextReachesABoxIsAnsweredAlike) {
    for (const unsigned seed :
         test::RandomSeedsFrom({7301u, 7302u, 7303u, 910031u, 920017u, 930019u, 940006u, 1400093u,
                                610072u, 610194u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        Session s(Disturb::Nothing);
        // Long enough for every case: the person stops it when done.
        s.onBeforeStart = [&s] { s.program().Options().frmOpt3().txtMaxGens.SetText("200"); };
        EveryWay person(s, seed);
        s.onPump = [&person] { person.Pumped(); };
        s.RunOptimizer();
        EXPECT_TRUE(person.Done());
        // A seed that compared no refusal drew nothing the test is for.
        EXPECT_GT(person.refusals_, 0) << "no refusal in " << person.cases_ << " cases";
        EXPECT_EQ(s.program().RunNow(), RunUnderWay::None);
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
            for (const std::string& c : person.said) std::cout << c;
        if (HasFailure()) break;
    }
}

// The MMKT box of the Optimize Parameters screen: a symbol not in the data, and "-", through
// each way: the run's one message, naming the box and what the run goes on with.
TEST(EditPathsDuringRuns, AMoneyMarketSymbolNotInTheDataIsRefusedAlikeByEveryWay) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&p] { p.Options().frmOpt3().txtMaxGens.SetText("200"); };
    TextBox& mmkt = p.Options().frmOpt().txtMMKT;
    std::vector<std::function<void()>> steps;
    std::vector<std::string> said;
    std::unique_ptr<Hands> hands;
    std::size_t before = 0;
    for (const char* text : {"ZZZZZ", "-"})
        for (const Way way : Ways) {
            steps.push_back([&, text, way] {
                hands = std::make_unique<Hands>(p, "frmOpt", mmkt);
                ASSERT_TRUE(hands->Usable());
                before = s.ui().MessageTexts().size();
                hands->Put(way, text);
                if (way != Way::MiddleTaken && way != Way::Dropped) hands->Leave();
            });
            steps.push_back([&, text, way] {
                if (way == Way::MiddleTaken || way == Way::Dropped) hands->Leave();
                const std::vector<std::string>& all = s.ui().MessageTexts();
                ASSERT_EQ(all.size(), before + 1) << text << ", " << NameOf(way);
                said.push_back(all.back());
                EXPECT_EQ(mmkt.Text(), "MMKT");
            });
        }
    ASSERT_EQ(RunStepsThenStop(s, steps), steps.size());
    ASSERT_EQ(said.size(), 2 * std::size(Ways));
    const std::string rest = "  The \"MMKT\" box on the Optimize Parameters screen keeps \"MMKT\", "
                             "which the run goes on with; a value that works there can be typed "
                             "at any time.";
    for (std::size_t i = 0; i < said.size(); ++i) {
        const std::string symbol = i < std::size(Ways) ? "ZZZZZ" : "-";
        EXPECT_EQ(said[i], "The money market fund " + symbol +
                               " in the MMKT box of the Optimize Parameters screen is not in the "
                               "data: no issue has that symbol, so every evaluation would stop for "
                               "want of its prices." +
                               rest)
            << NameOf(Ways[i % std::size(Ways)]);
    }
}

} // namespace
} // namespace kv
