// Every command of the program's menus, tool bar and windows pressed, and every grid and list
// clicked, at random turns of the event loop while the person's long work goes on: the
// printouts, the grid loads, the fund-rank window, the window that saves the best results.
// Each press is done or refused with one message naming what is under way, and the work
// ends as the same work nobody disturbed: the same printed documents, files, grids and
// lists. Fixed seeds in CI; KV_SEED runs another, KV_RANDOM_RUNS that many from it.
#include "app/run_session.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "results/frm_order.h"
#include "ui/batch/batch_list_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// Turns of a modal window's own event loop before the person closes it.
constexpr int ModalTurns = 3;

// A piece of long work the person starts, and the state it starts from.
struct LongWork {
    const char* name;
    RunUnderWay kind;
    bool modal;                                ///< a modal window: its own event loop turns
    std::function<void(Program&)> prepare;     ///< the state it starts from, set without a press
    std::function<bool(Program&)> personPress; ///< the person's press that starts it
};

void ShowTab(Program& p, int tab) {
    p.StrategyScreen().tabMain.PersonChoose(tab);
}

// The batch list of one strategy file: the Execute's own, over the test family.
std::string BatchListPath(Program& p) {
    return (fs::path(p.StrategyScreen().txtSummaryFile.Text()).parent_path() / "RUN.KVB").string();
}

void WriteBatchList(Session& s) {
    Program& p = s.program();
    const fs::path folder = fs::path(BatchListPath(p)).parent_path();
    FrmTab& t = p.StrategyScreen();
    t.optSelect[0].SetValue(true);
    for (int i = 0; i < t.lstNames.ListCount(); ++i)
        if (t.lstNames.List(i).rfind("TESTFAM", 0) == 0) t.lstNames.SetListIndex(i);
    s.ui().QueueSave((folder / "RUN.DFT").string());
    EXPECT_TRUE(p.MainForm().mnuFileSaveAs.PersonPress());
    ASSERT_TRUE(fs::exists(folder / "RUN.DFT"));
    WriteBatchListFile(
        BatchListPath(p),
        BatchList{(folder / "BATCH.TXT").string(), "111", {(folder / "RUN.DFT").string()}});
}

std::vector<LongWork> Works() {
    auto nothing = [](Program&) {};
    auto press = [](auto member) {
        return [member](Program& p) { return (p.MainForm().*member).PersonPress(); };
    };
    return {
        {"Print Detail from the menu", RunUnderWay::Printout, false, nothing,
         press(&FrmMainForm::mnuFilePrintDetail)},
        {"Print Detail from the tool bar", RunUnderWay::Printout, false, nothing,
         press(&FrmMainForm::cmdPrintDetail)},
        {"Print Summary from the menu", RunUnderWay::Printout, false, nothing,
         press(&FrmMainForm::mnuFilePrintSummary)},
        {"Print Summary from the tool bar", RunUnderWay::Printout, false, nothing,
         press(&FrmMainForm::cmdPrintSummary)},
        {"Print Strategy", RunUnderWay::Printout, false, nothing,
         press(&FrmMainForm::mnuFilePrintStrategy)},
        {"summary grid load", RunUnderWay::GridLoad, false,
         [](Program& p) {
             ShowTab(p, 0);
             p.Run().SummaryGridLoaded = false;
         },
         [](Program& p) {
             ShowTab(p, SummaryGridTab);
             return p.StrategyScreen().tabMain.Tab() == SummaryGridTab;
         }},
        {"detail grid load", RunUnderWay::GridLoad, false,
         [](Program& p) {
             ShowTab(p, 0);
             p.Run().DetailGridLoaded = false;
         },
         [](Program& p) {
             ShowTab(p, DetailGridTab);
             return p.StrategyScreen().tabMain.Tab() == DetailGridTab;
         }},
        {"batch run", RunUnderWay::Batch, false,
         [](Program& p) { dynamic_cast<Declining&>(p.Ui()).QueueOpen(BatchListPath(p)); },
         press(&FrmMainForm::mnuBatchRun)},
        {"fund-rank window from the menu", RunUnderWay::FundRank, true, nothing,
         press(&FrmMainForm::mnuFunctionRank)},
        {"fund-rank window from the tool bar", RunUnderWay::FundRank, true, nothing,
         press(&FrmMainForm::cmdRank)},
        {"best results window from the menu", RunUnderWay::BestFiles, true, nothing,
         press(&FrmMainForm::mnuVexilSaveDFT)},
        {"best results window from the tool bar", RunUnderWay::BestFiles, true, nothing,
         press(&FrmMainForm::cmdcreateDFT)},
    };
}

// What a piece of work left.
struct Outcome {
    std::vector<std::string> left;     ///< documents, files, grids and lists
    std::vector<std::string> messages; ///< what the work said, the presses' answers aside
    std::vector<std::string> presses;  ///< "work: command -> outcome"
    int turns = 0;                     ///< turns of the event loop during the work
    int clicks = 0;                    ///< grid and list clicks
};

// A person pressing and clicking at random turns of the event loop during long work.
class WorkPerson {
public:
    WorkPerson(Session& s, unsigned seed) : s_(s), p_(s.program()), random_(seed) {
        for (Form* f : p_.CommandWindows())
            for (Control* c : f->Controls()) {
                if (auto* g = dynamic_cast<Grid*>(c)) grids_.push_back(g);
                if (auto* l = dynamic_cast<ListBox*>(c)) lists_.push_back(l);
            }
    }

    // Runs `work`; with `disturb`, every command but the work's own window's is pressed at a
    // random one of `turns` turns, and a grid and a list are clicked at each turn.
    Outcome Do(const LongWork& work, bool disturb, int turns) {
        Outcome out;
        work.prepare(p_);
        FakePrinter& printer = s_.ui().PrinterFake();
        const std::size_t documents = printer.Documents().size();
        const int killed = printer.KilledDocuments();
        const std::size_t said = s_.RunMessages().size();
        std::map<int, std::vector<Control*>> plan;
        if (disturb && turns > 0)
            for (Control* c : s_.Commands()) {
                const auto rule = RunCommandRule(c->Owner()->Name(), c->Key());
                if (rule && rule->itsWork == work.kind) continue; // the work itself
                plan[int(random_() % unsigned(turns))].push_back(c);
            }
        auto turn = [&] {
            EXPECT_EQ(p_.RunNow(), work.kind) << NameOf(p_.RunNow());
            const int t = out.turns++;
            if (!disturb) return;
            for (Control* c : plan[t]) out.presses.push_back(s_.PressChecked(*c, work.name));
            for (int n = 0; n < 2; ++n) Click(out);
            EXPECT_EQ(p_.RunNow(), work.kind);
        };
        s_.onPump = [&] {
            if (!work.modal) turn();
        };
        s_.onModal = [&] {
            if (!work.modal) return true;
            turn();
            return out.turns > ModalTurns;
        };
        EXPECT_TRUE(work.personPress(p_)) << work.name;
        s_.onPump = nullptr;
        s_.onModal = nullptr;
        EXPECT_EQ(p_.RunNow(), RunUnderWay::None);

        const auto& docs = printer.Documents();
        for (std::size_t d = documents; d < docs.size(); ++d) {
            out.left.push_back("== document " + std::to_string(d - documents));
            for (const auto& page : docs[d]) {
                out.left.push_back("-- page");
                out.left.insert(out.left.end(), page.begin(), page.end());
            }
        }
        out.left.push_back("killed " + std::to_string(printer.KilledDocuments() - killed));
        out.left.push_back("== files");
        for (const auto& [path, bytes] : FolderFiles(s_.Folder()))
            out.left.push_back(path + " " + std::to_string(bytes.size()) + " " +
                               std::to_string(std::hash<std::string>{}(bytes)));
        for (Grid* g : grids_) {
            out.left.push_back("== grid " + g->Owner()->Name() + "." + g->Key());
            const std::vector<std::string> lines = GridLines(*g);
            out.left.insert(out.left.end(), lines.begin(), lines.end());
        }
        auto* order = dynamic_cast<FrmOrder*>(FormNamed("frmOrder"));
        if (order)
            for (ListBox* l : {&order->lstBuy, &order->lstSell}) {
                out.left.push_back("== list " + l->Key());
                const std::vector<std::string> lines = ListLines(*l);
                out.left.insert(out.left.end(), lines.begin(), lines.end());
            }
        const std::vector<std::string> all = s_.RunMessages();
        out.messages.assign(all.begin() + long(said), all.end());
        return out;
    }

private:
    Form* FormNamed(const std::string& name) {
        for (Form* f : p_.CommandWindows())
            if (f->Name() == name) return f;
        return nullptr;
    }

    // A click, at times a double-click, on a random cell of a random grid, or a random line
    // of a random list (past their ends too, as a view not yet redrawn still shows them).
    void Click(Outcome& out) {
        const std::size_t before = s_.ui().MessageTexts().size();
        if (random_() % 2 && !grids_.empty()) {
            Grid& g = *grids_[random_() % grids_.size()];
            g.PersonClick(int(random_() % unsigned(g.Rows() + 3)) - 1,
                          int(random_() % unsigned(g.Cols() + 2)) - 1);
            if (random_() % 3 == 0) g.PersonDblClick();
        } else if (!lists_.empty()) {
            ListBox& l = *lists_[random_() % lists_.size()];
            l.PersonClick(int(random_() % unsigned(l.ListCount() + 2)) - 1);
            if (random_() % 3 == 0) l.PersonDblClick();
        }
        ++out.clicks;
        s_.NoteInputMessages(before);
        const std::vector<std::string>& all = s_.ui().MessageTexts();
        // A failure of the program, never a fund's name or a symbol it cannot name.
        for (std::size_t i = before; i < all.size(); ++i) {
            EXPECT_EQ(all[i].find("rror has occurred"), std::string::npos) << all[i];
            EXPECT_EQ(all[i].find("Error is"), std::string::npos) << all[i];
        }
    }

    Session& s_;
    Program& p_;
    std::mt19937 random_;
    std::vector<Grid*> grids_;
    std::vector<ListBox*> lists_;
};

TEST(CommandsDuringWork, EveryPressAndClickDuringLongWorkLeavesItAsUndisturbed) {
    const char* runsText = std::getenv("KV_RANDOM_RUNS");
    const std::vector<unsigned> fixed = kv::test::RandomSeeds({20261217u, 5000u});
    std::vector<unsigned> seeds = fixed;
    if (runsText && std::getenv("KV_SEED"))
        for (int i = 1; i < std::atoi(runsText); ++i) seeds.push_back(fixed.front() + unsigned(i));
    for (const unsigned seed : seeds) {
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::cout << "KV_SEED=" << seed << "\n";
        Session s(Disturb::Nothing);
        s.RunExecute();
        WriteBatchList(s);
        WorkPerson person(s, seed);
        for (const LongWork& work : Works()) {
            SCOPED_TRACE(work.name);
            const Outcome want = person.Do(work, false, 0);
            const Outcome got = person.Do(work, true, want.turns);
            // The printouts of the files and the loads turn the event loop (the strategy
            // report prints at once); the windows' own loops turn until closed.
            if (work.modal) {
                EXPECT_EQ(want.turns, ModalTurns + 1);
            }
            if (std::string(work.name) != "Print Strategy") {
                EXPECT_GT(want.turns, 0);
            }
            EXPECT_EQ(got.turns, want.turns);
            EXPECT_EQ(Joined(got.left), Joined(want.left));
            EXPECT_EQ(got.messages, want.messages);
            if (want.turns > 0) {
                EXPECT_GT(got.presses.size(), 60u);
                EXPECT_EQ(got.clicks, 2 * got.turns);
            }
            if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
                std::cout << Joined(got.presses) << Joined(got.messages) << Joined(want.left);
            if (HasFailure()) return;
        }
    }
}

// The main window closed, or File > Exit, during a printout or a grid load: the work still
// reads the windows and the data service, so they stay until it has returned; then the
// program ends.
TEST(CommandsDuringWork, ClosingTheMainWindowOrExitDuringLongWorkEndsTheProgramAfterIt) {
    for (const char* name : {"Print Detail from the menu", "detail grid load"})
        for (const bool exit : {false, true}) {
            SCOPED_TRACE(std::string(name) + (exit ? ": File > Exit" : ": close"));
            const std::vector<LongWork> works = Works();
            const LongWork work = *std::find_if(
                works.begin(), works.end(), [&](auto& w) { return std::string(w.name) == name; });
            Session s(Disturb::Nothing);
            Program& p = s.program();
            s.RunExecute();
            work.prepare(p);
            bool taken = false;
            s.onPump = [&] {
                if (taken || p.RunNow() != work.kind) return;
                taken = true;
                if (exit) {
                    s.ui().exitOk = true;
                    EXPECT_TRUE(p.MainForm().mnuFileExit.PersonPress());
                } else {
                    p.Window().close();
                }
                EXPECT_FALSE(p.Handlers().DataServiceClosed());
                EXPECT_FALSE(p.Handlers().Unloading());
            };
            const std::size_t documents = s.ui().PrinterFake().Documents().size();
            work.personPress(p);
            ASSERT_TRUE(taken);
            EXPECT_EQ(p.RunNow(), RunUnderWay::None);
            EXPECT_EQ(s.ui().EndCode(), std::optional<int>(0));
            EXPECT_TRUE(p.Handlers().Unloading());
            EXPECT_TRUE(p.Handlers().DataServiceClosed());
            // The printout was not cut short: one whole document.
            if (work.kind == RunUnderWay::Printout) {
                EXPECT_EQ(s.ui().PrinterFake().Documents().size(), documents + 1);
            }
        }
}

} // namespace
} // namespace kv
