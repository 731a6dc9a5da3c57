// Optimizer runs over random options read none of the person's screens once Start's check
// took them: a watch over the strategy screen and the five option screens, armed by the run
// itself for as long as it lasts, sees a read only where the run takes the screens again.
// KV_SEED repeats a run; KV_RANDOM_RUNS asks for more runs.
#include "app/run_session.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// Switches a random set-up leaves alone: saving strategies asks for a file, and every
// strategy at once makes a long run.
bool LeftAlone(const Control& c) {
    for (const char* key : {"chkSaveStrat", "chkAllStrat"})
        if (c.Key() == key) return true;
    return false;
}

// Random switches and options of `form`, set by code as a loaded settings file sets them.
void DrawSwitches(Form& form, std::mt19937& random, std::string& drawn) {
    for (Control* c : form.Controls()) {
        if (LeftAlone(*c) || random() % 6 != 0) continue;
        if (auto* b = dynamic_cast<CheckBox*>(c)) {
            b->SetValue(b->Value() == 1 ? 0 : 1);
            drawn += " " + form.Name() + "." + c->Key() + "=" + std::to_string(b->Value());
        } else if (auto* o = dynamic_cast<OptionButton*>(c); o && !o->Value()) {
            o->SetValue(true);
            drawn += " " + form.Name() + "." + c->Key();
        }
    }
}

// A random tiny run: strategies and their period ranges, switches of every screen, 2 or 3
// generations of a small population, 1 or 2 threads.
std::string DrawSetUp(Program& p, std::mt19937& random) {
    OptionScreens& o = p.Options();
    FrmOpt& o1 = o.frmOpt();
    std::string drawn;
    for (int i = 0; i < OptStrategyRows; ++i) {
        if (i != 0 && random() % 5 != 0) continue;
        const int low = 2 + int(random() % 20);
        const int high = low + int(random() % 40);
        o1.chkStrategy[i].SetValue(1);
        o1.txtBuymin[i].SetText(std::to_string(low));
        o1.txtBuyMax[i].SetText(std::to_string(high));
        o1.txtSellMin[i].SetText(std::to_string(low));
        o1.txtSellMax[i].SetText(std::to_string(high));
        drawn += " strategy " + std::to_string(i) + " " + std::to_string(low) + "-" +
                 std::to_string(high);
    }
    for (Form* f :
         std::initializer_list<Form*>{&o1, &o.frmOpt2(), &o.frmOpt3(), &o.frmOpt4(), &o.frmOpt5()})
        DrawSwitches(*f, random, drawn);
    // An optimized family draws from the test family's three funds.
    o1.txtNumFunds.SetText(std::to_string(1 + random() % 3));
    FrmOpt3& o3 = o.frmOpt3();
    o3.optFirstPop[1].SetValue(true);
    o3.txtFirstPop[1].SetText("4");
    o3.OptPopSize[1].SetValue(true);
    o3.txtPopSize[1].SetText("4");
    o3.txtMaxGens.SetText(std::to_string(2 + random() % 2));
    p.Run().Threads = 1 + int(random() % 2);
    drawn += " gens " + o3.txtMaxGens.Text() + " threads " + std::to_string(p.Run().Threads);
    return drawn;
}

// The watches over the person's screens, installed for a session's whole life.
struct Watches {
    std::array<Form::ReadWatch, 6> watch;
    std::array<Form*, 6> forms{};

    void Install(Program& p) {
        OptionScreens& o = p.Options();
        forms = {&p.StrategyScreen(), &o.frmOpt(),  &o.frmOpt2(),
                 &o.frmOpt3(),        &o.frmOpt4(), &o.frmOpt5()};
        for (std::size_t i = 0; i < forms.size(); ++i) forms[i]->WatchReads(&watch[i]);
    }
    void Remove() {
        for (Form* f : forms)
            if (f) f->WatchReads(nullptr);
    }
    void Print() const {
        for (std::size_t i = 0; i < forms.size(); ++i) {
            std::map<std::string, int> n;
            for (const std::string& k : watch[i].reads) ++n[k];
            for (const auto& [k, c] : n)
                std::cout << forms[i]->Name() << "." << k << " " << c << "\n";
        }
    }
    // The first read the run made outside its takes, "" when none.
    std::string FirstRead() const {
        for (std::size_t i = 0; i < forms.size(); ++i)
            if (!watch[i].reads.empty())
                return forms[i]->Name() + "." + watch[i].reads.front() + " (" +
                       std::to_string(watch[i].reads.size()) + " reads of " + forms[i]->Name() +
                       ")";
        return {};
    }
};

struct RunOutcome {
    std::string read;     ///< the first control read outside a take
    std::string errorBox; ///< a run-time error box, when one was shown
    bool ran = false;     ///< the run evaluated individuals
};

constexpr Long MostEvaluations = 400;

RunOutcome RunOnce(std::mt19937& random, std::string& drawn) {
    Watches w;
    RunOutcome out;
    {
        Session s(Disturb::Nothing);
        Program& p = s.program();
        w.Install(p);
        s.onBeforeStart = [&] { drawn = DrawSetUp(p, random); };
        s.StopPast(MostEvaluations);
        s.RunOptimizer();
        out.read = w.FirstRead();
        for (const std::string& m : s.ui().MessageTexts())
            if (m.find("rror has occurred") != std::string::npos) out.errorBox = m;
        out.ran = p.Run().EvaluationCount > 0;
        // KV_SHOW_READS lists every read and what the run said, to find where it read.
        if (std::getenv("KV_SHOW_READS")) {
            w.Print();
            for (const std::string& m : s.ui().MessageTexts()) std::cout << "said: " << m << "\n";
        }
        w.Remove();
    }
    return out;
}

TEST(OptimizerRunReads, ARunReadsNoScreenOutsideItsTakes) {
    for (const unsigned seed : test::RandomSeeds({71u, 72u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        std::mt19937 random(seed);
        const int runs = test::RandomRuns(2);
        int ran = 0;
        for (int i = 0; i < runs; ++i) {
            std::string drawn;
            const RunOutcome out = RunOnce(random, drawn);
            ran += out.ran;
            EXPECT_EQ(out.read, "") << "KV_SEED=" << seed << ", run " << i << ":" << drawn
                                    << ": the run read a control after Start's check took it";
            EXPECT_EQ(out.errorBox, "") << "KV_SEED=" << seed << ", run " << i << ":" << drawn;
        }
        std::cout << ran << " of " << runs << " runs evaluated individuals\n";
    }
}

} // namespace
} // namespace kv
