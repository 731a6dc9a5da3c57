// A program over the regression market for the tests of what a person does while runs are
// under way: an Execute of RankRank over the five funds, then a tiny optimizer run of a test
// family, each disturbed as a test asks; what the runs left, to compare with the same runs
// nobody disturbed.
#pragma once
#include "app/program_view.h"
#include "app/run_command_rules.h"
#include "marketdata/family_file.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "platform/controls/controls.h"
#include "platform/qtview/held_input_support.h"
#include "platform/ui/fake_user_interface.h"
#include "qt_app.h"
#include "random_seeds.h"
#include "results/frm_order_handlers.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// The scripted seams answering as a person who wants nothing of a dialog: file dialogs and
// input boxes cancelled, the question whether to exit answered Cancel, every other box OK.
// Save and open dialogs and input boxes the test queued are answered first.
class Declining : public test::RealMessageBoxes {
public:
    Declining() { real = false; }
    /// Answers OK when asked whether to exit.
    bool exitOk = false;
    void QueueSave(const std::string& path) { saves_.push_back(path); }
    void QueueOpen(const std::string& path) { opens_.push_back(path); }
    void QueueText(const std::string& text) { texts_.push_back(text); }
    MessageAnswer ShowMessageBox(const MessageBoxRequest& r) override {
        QueueMessageAnswer(r.text == "Are you sure you want to exit?" && !exitOk
                               ? MessageAnswer::Cancel
                               : MessageAnswer::Ok);
        return RealMessageBoxes::ShowMessageBox(r);
    }
    std::optional<std::string> ShowInputBox(const InputBoxRequest& r) override {
        if (!texts_.empty()) {
            QueueInput(texts_.front());
            texts_.erase(texts_.begin());
        } else {
            QueueInput(std::nullopt);
        }
        return FakeUserInterface::ShowInputBox(r);
    }
    FileDialogResult ShowOpenFileDialog(const FileDialogRequest& r) override {
        if (!opens_.empty()) {
            QueueOpenFile(FileDialogResult::Chosen(opens_.front()));
            opens_.erase(opens_.begin());
        } else {
            QueueOpenFile(FileDialogResult::Cancelled());
        }
        return FakeUserInterface::ShowOpenFileDialog(r);
    }
    FileDialogResult ShowSaveFileDialog(const FileDialogRequest& r) override {
        if (!saves_.empty()) {
            QueueSaveFile(FileDialogResult::Chosen(saves_.front()));
            saves_.erase(saves_.begin());
        } else {
            QueueSaveFile(FileDialogResult::Cancelled());
        }
        return FakeUserInterface::ShowSaveFileDialog(r);
    }

private:
    std::vector<std::string> saves_;
    std::vector<std::string> opens_;
    std::vector<std::string> texts_;
};

// A fresh folder holding a copy of the regression market in "data"; removed with the object.
struct WorkFolder {
    fs::path path;
    WorkFolder() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("kv_commands_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(path);
        fs::create_directories(path);
        fs::copy(fs::path(KV_FIXTURES_DIR) / "regression" / "market", path / "data",
                 fs::copy_options::recursive);
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

// All a File > Save As of a session's screen says: a strategy file keeps no fund, and the
// session's runs use its five test funds.
inline std::vector<std::string> SessionFundsNamed() {
    return {"A strategy file cannot keep all that a run uses now; once the file is opened "
            "again:\nFunds: the run uses 5 (FUNDA, FUNDB, FUNDC, FUNDD, FUNDE); the file keeps "
            "none\n\nPress OK to save them so, or Cancel to keep the file as it is."};
}

inline std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"(no file)"};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every file under `root`, by path, with its bytes.
inline std::map<std::string, std::string> FolderFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

inline std::vector<std::string> GridLines(const Grid& g) {
    std::vector<std::string> lines;
    for (int r = 0; r < g.Rows(); ++r) {
        std::string line;
        for (int c = 0; c < g.Cols(); ++c) line += (c ? "|" : "") + g.TextMatrix(r, c);
        lines.push_back(line);
    }
    return lines;
}

inline void WriteFamily(const fs::path& path, const std::vector<std::string>& symbols) {
    FamilyFileBuffers b;
    b.FamilyHeader.FamilyName = "TESTFAM ";
    b.FamilyHeader.FamilyTitle = std::string(72, ' ');
    b.FamilyHeader.MemberCount = static_cast<Integer>(symbols.size());
    std::ofstream out(path, std::ios::binary);
    WriteFamilyHeader(out, b);
    for (const std::string& s : symbols) {
        b.FamilyMember.MemberSymbol = s;
        b.FamilyMember.MemberSymbol.resize(5, ' ');
        WriteFamilyMember(out, b);
    }
}

// The person's press of a command, through the door every view uses.
inline bool PersonPress(Control& c) {
    if (auto* b = dynamic_cast<CommandButton*>(&c)) return b->PersonPress();
    if (auto* m = dynamic_cast<MenuItem*>(&c)) return m->PersonPress();
    return false;
}

// Every command of the program's design: the menu bar's items, the tool bar's buttons and
// the buttons of every window, in the windows' own order.
inline std::vector<Control*> DesignCommands(Program& p, FrmGen& gen) {
    std::vector<Control*> out;
    std::function<void(const std::vector<MenuNode>&)> leaves = [&](const auto& nodes) {
        for (const MenuNode& n : nodes) {
            if (!n.children.empty())
                leaves(n.children);
            else if (n.item->Caption() != "-")
                out.push_back(n.item);
        }
    };
    for (const MenuNode& top : p.MainForm().MenuBar()) leaves(top.children);
    for (ToolButton* b : p.MainForm().ToolBar()) out.push_back(b);
    std::vector<Form*> windows = p.CommandWindows();
    windows.push_back(&gen);
    for (Form* f : windows) {
        if (f == &p.MainForm()) continue;
        for (Control* c : f->Controls())
            if (dynamic_cast<CommandButton*>(c) || dynamic_cast<MenuItem*>(c)) out.push_back(c);
    }
    return out;
}

inline std::string NameOf(RunUnderWay run) {
    switch (run) {
    case RunUnderWay::None:
        return "nothing";
    case RunUnderWay::Execute:
        return "Execute";
    case RunUnderWay::Batch:
        return "batch";
    case RunUnderWay::Optimizer:
        return "optimizer";
    case RunUnderWay::OptimizerPaused:
        return "paused optimizer";
    case RunUnderWay::Printout:
        return "printout";
    case RunUnderWay::GridLoad:
        return "grid load";
    case RunUnderWay::Sort:
        return "sort";
    case RunUnderWay::SummaryFile:
        return "summary file choice";
    case RunUnderWay::FundRank:
        return "fund-rank window";
    case RunUnderWay::BestFiles:
        return "best files";
    }
    return "?";
}

// The moment of the runs the program is at, as the sessions name it; "" between the runs.
inline std::string MomentOf(Program& p) {
    switch (p.RunNow()) {
    case RunUnderWay::Execute:
        return "during Execute";
    case RunUnderWay::Optimizer:
        return p.Handlers().Executing() ? "during an evaluation" : "between two evaluations";
    case RunUnderWay::OptimizerPaused:
        return "paused";
    default: // a batch run, long work, nothing
        break;
    }
    return {};
}

// How a session disturbs its runs.
enum class Disturb {
    Nothing,        ///< the person watches
    EveryCommand,   ///< every command of the design at each moment of the runs
    ToolBarExecute, ///< the tool bar's Execute action, as drawn, in and between evaluations
    EditEveryBox,   ///< each box and switch of the screens changed, then set back, at editAt
};

// The seed of the random texts typed into the boxes: KV_SEED sets it.
inline unsigned EditSeed() {
    static const unsigned seed = [] {
        const unsigned s = kv::test::RandomSeeds({20261216u}).front();
        std::cout << "KV_SEED=" << s << "\n";
        return s;
    }();
    return seed;
}

// A text a person can type into a box: digits, signs, points, letters, blanks, nothing, or
// more than the box holds.
inline std::string TypedText(std::mt19937& random) {
    static const std::string keys = "0123456789-+.,eE /:abcXYZ ";
    switch (random() % 6) {
    case 0:
        return {};
    case 1:
        return std::to_string(int(random() % 2000001) - 1000000);
    case 2:
        return std::to_string(random() % 100) + "." + std::to_string(random() % 100);
    case 3:
        return std::string(300, char('0' + random() % 10));
    default: {
        std::string t(1 + random() % 12, ' ');
        for (char& c : t) c = keys[random() % keys.size()];
        return t;
    }
    }
}

// The person changes control `c` to a value drawn from what can be entered there, then
// enters its own value again, through the doors the views use. False for a control that
// takes nothing from the person.
inline bool EditAndSetBack(Control& c, std::mt19937& random) {
    if (!c.Visible() || !c.Enabled()) return false;
    if (auto* t = dynamic_cast<TextBox*>(&c)) {
        if (t->Locked()) return false;
        const std::string was = t->Text();
        for (const std::string& text : {TypedText(random), was}) {
            t->TypeText(text);
            t->PersonKeyUp(0, 0);
            t->PersonLeaves();
        }
        return true;
    }
    if (auto* b = dynamic_cast<CheckBox*>(&c)) {
        const int was = b->Value();
        b->PersonClick();
        for (int i = 0; i < 2 && b->Value() != was; ++i) b->PersonClick();
        return true;
    }
    if (auto* o = dynamic_cast<OptionButton*>(&c)) {
        OptionButton* was = o->Group() ? o->Group()->Selected() : nullptr;
        if (o->Value() || !was) return false;
        o->PersonSelect();
        was->PersonSelect();
        return true;
    }
    if (auto* b = dynamic_cast<ComboBox*>(&c)) {
        const int was = b->ListIndex();
        if (was < 0 || b->ListCount() == 0) return false;
        b->PersonPick(int(random() % unsigned(b->ListCount())));
        b->PersonPick(was);
        return true;
    }
    if (auto* l = dynamic_cast<ListBox*>(&c)) {
        if (l->ListCount() == 0) return false;
        const int was = l->ListIndex();
        std::vector<bool> selected;
        for (int i = 0; i < l->ListCount(); ++i) selected.push_back(l->Selected(i));
        l->PersonClick(int(random() % unsigned(l->ListCount())));
        l->PersonSelect(was, selected);
        return true;
    }
    return false;
}

// What the runs left that the person can see or open.
struct Left {
    std::vector<std::string> execute;   ///< the Execute's grid and files
    std::vector<std::string> optimizer; ///< the optimizer run's lists, counts and files
    std::vector<std::string> messages;  ///< what the runs said, presses' answers aside
    std::vector<std::string> presses;   ///< "moment: command -> outcome"
    std::set<std::string> moments;      ///< the moments at which commands were pressed
    std::vector<std::string> closes;    ///< "moment: window -> what was said"
};

// One program over the regression market: an Execute of RankRank over the five funds, then
// a tiny optimizer run of the test family, disturbed as asked.
class Session {
public:
    explicit Session(Disturb disturb) : disturb_(disturb) {
        test::App();
        const fs::path data = folder_.path / "data";
        fs::create_directories(data / "FTDEF");
        fs::create_directories(data / "USERDEF");
        WriteFamily(data / "FTDEF" / "TESTFAM.FAM", {"FUNDA", "FUNDB", "FUNDC"});
        ui_.PresetSetting("kelvdor6p", "startup", "directory", data.string());
        const fs::path prog = folder_.path / "prog";
        fs::create_directories(prog);
        p_ = std::make_unique<Program>(ProgramSeams{&ui_, data, prog.string()});
        p_->Run().Threads = 1;
        p_->Start(true);
        // Every modal window a command opens is closed as soon as it shows.
        closer_.setInterval(10);
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog && (!onModal || onModal())) dialog->close();
        });
        closer_.start();
        // The person's windows are open, as in a session: showing one is no change to a run.
        FrmMainForm& f = p_->MainForm();
        for (ToolButton* b : {&f.cmdShowOpt, &f.cmdShowOpt4, &f.cmdShowOpt2, &f.cmdShowOpt5,
                              &f.cmdShowOpt3, &f.cmdResult, &f.cmdOS, &f.cmdTAB})
            EXPECT_TRUE(b->PersonPress()) << b->Key();
        // The windows that stay open when the person closes them with nothing running (an
        // option screen closed discards its options: it is left alone).
        for (const std::string& name : FrmMain::UnloadOrder()) {
            if (name.rfind("frmOpt", 0) == 0) continue;
            QMdiSubWindow* w = p_->Window().Child(name);
            if (w && !w->isHidden() && !w->close()) keptWithoutRun_.insert(name);
        }
        for (ToolButton* b : {&f.cmdResult, &f.cmdOS, &f.cmdTAB})
            EXPECT_TRUE(b->PersonPress()) << b->Key();
        commands_ = DesignCommands(*p_, gen_);
        p_->Gate().Guard(gen_);
        ui_.SetEventPumpHook([this] { Pumped(); });
    }

    Left RunBoth() {
        RunExecute();
        RunOptimizer();
        left_.messages = RunMessages();
        return left_;
    }

    Program& program() { return *p_; }
    Declining& ui() { return ui_; }
    const fs::path& Folder() const { return folder_.path; }
    /// The moment at which EditEveryBox edits.
    std::string editAt;
    /// What the person does to the option screens once the run is set up, before Start.
    std::function<void()> onBeforeStart;
    /// Replaces the disturbance: runs at every turn of the event loop instead.
    std::function<void()> onPump;
    /// Asked at each turn of a modal window's own event loop: true closes the window now.
    std::function<bool()> onModal;

    /// At every turn of the event loop, past `most` evaluations of an optimizer run the person
    /// pauses it and stops it: a set-up whose individuals are turned away would try for long.
    void StopPast(Long most) {
        onPump = [this, most] {
            Program& p = *p_;
            const RunUnderWay run = p.RunNow();
            if (run == RunUnderWay::OptimizerPaused) {
                EXPECT_TRUE(p.Optimizer().state.frmResults.cmdStop.PersonPress());
            } else if (run == RunUnderWay::Optimizer && p.Run().EvaluationCount > most &&
                       p.Run().PauseRequest.empty()) {
                EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
            }
        };
    }

    /// The person's press of `c` while `run` is under way, checked: done, or refused with
    /// the one message the rules give (a hidden command does nothing and says nothing); what
    /// is under way stays. Commands that end the run are not pressed.
    std::string PressChecked(Control& c, const std::string& moment) {
        const std::string name = c.Owner()->Name() + "." + c.Key();
        SCOPED_TRACE(moment + ": " + name);
        const RunUnderWay run = p_->RunNow();
        const std::optional<CommandRule> rule = RunCommandRule(c.Owner()->Name(), c.Key());
        if (!rule) {
            ADD_FAILURE() << name << " is a command the rules do not know";
            return moment + ": " + name + " -> unknown";
        }
        // Its work is to end the run under way: tried on its own.
        if (DuringRunOf(*rule, run) == DuringRun::EndsTheRun)
            return moment + ": " + name + " -> ends the run, not pressed";
        const std::optional<std::string> refusal = RunCommandRefusal(c, run);
        const bool shown = c.Visible();
        const std::size_t before = ui_.MessageTexts().size();
        const bool ran = PersonPress(c);
        const std::vector<std::string> all = ui_.MessageTexts();
        for (std::size_t i = before; i < all.size(); ++i) pressMessages_.insert(i);
        const std::vector<std::string> said(all.begin() + long(before), all.end());
        EXPECT_EQ(p_->RunNow(), run) << "now " << NameOf(p_->RunNow());
        if (!shown) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(said.empty());
            return moment + ": " + name + " -> hidden";
        }
        if (refusal) {
            EXPECT_FALSE(ran);
            EXPECT_EQ(said, std::vector<std::string>{*refusal});
            return moment + ": " + name + " -> refused: " + *refusal;
        }
        EXPECT_TRUE(ran);
        return moment + ": " + name + " -> done";
    }
    /// Every command of the design.
    const std::vector<Control*>& Commands() const { return commands_; }

    void RunExecute() {
        FrmTab& t = p_->StrategyScreen();
        t.optSelect[1].SetValue(true);
        for (int i = 0; i < t.lstNames.ListCount(); ++i)
            t.lstNames.SetSelected(i, t.lstNames.List(i).rfind("FUND", 0) == 0);
        for (int i = 0; i < t.lstIndex.ListCount(); ++i)
            if (t.lstIndex.List(i).rfind("MMKT", 0) == 0) t.lstIndex.SetListIndex(i);
        t.cboStrategy.SetListIndex(0);
        t.txtBuymin.SetText("20");
        t.txtBuymax.SetText("40");
        t.txtBuyDelta.SetText("10");
        t.chkBuysel.SetValue(1);
        t.txtDayone2.SetText("60");
        t.TxtDayend2.SetText(std::to_string(p_->Market().NumDays));
        t.txtSummaryFile.SetText(folder_.File("RUN.SUM"));
        ui_.QueueSave(folder_.File("RUN.DET"));
        t.chkPrintDetail.SetValue(1);
        t.txtPrintdetail.SetText(folder_.File("RUN.DET"));
        ui_.QueueSave(folder_.File("RUN.SIG"));
        t.chkMakeSig.SetValue(1);
        t.txtMakeSig.SetText(folder_.File("RUN.SIG"));
        t.txtMakeSigDesc.SetText("Pinned run");
        EXPECT_TRUE(p_->MainForm().cmdExecute.PersonPress());
        left_.execute.clear();
        auto add = [this](const std::string& heading, const std::vector<std::string>& lines) {
            left_.execute.push_back("== " + heading);
            left_.execute.insert(left_.execute.end(), lines.begin(), lines.end());
        };
        add("grid", GridLines(t.grdSummary));
        for (const char* file : {"RUN.SUM", "RUN.DET", "RUN.SIG"})
            add(file, FileLines(folder_.path / file));
    }

    void RunOptimizer() {
        left_.optimizer.clear();
        OptionScreens& screens = p_->Options();
        const fs::path data = folder_.path / "data";
        screens.OptimizerDataDirectory = data.string();
        SetTinyRun(screens, data / "FTDEF" / "TESTFAM.FAM", "300");
        FrmOpt3& o3 = screens.frmOpt3();
        const fs::path saved = folder_.path / "saved.prn";
        ui_.QueueSave(saved.string());
        o3.chkSaveStrat.SetValue(1);
        if (onBeforeStart) onBeforeStart();
        EXPECT_TRUE(p_->MainForm().mnuVexilExecute.PersonPress());

        const OptimizerState& s = p_->Optimizer().state;
        auto add = [this](const std::string& heading, const std::vector<std::string>& lines) {
            left_.optimizer.push_back("== " + heading);
            left_.optimizer.insert(left_.optimizer.end(), lines.begin(), lines.end());
        };
        add("counts", {"generation " + std::to_string(s.Generation),
                       "accepted " + std::to_string(s.AcceptedCount),
                       "evaluations " + std::to_string(p_->Run().EvaluationCount),
                       "current generation " + s.frmResults.txtCurrGen.Text(),
                       "current population " + s.frmResults.txtCurrPop.Text(),
                       "note " + p_->Window().Note()});
        add("results", ListLines(s.frmResults.lstResults));
        add("best", ListLines(s.frmResults.lstBest));
        add("diversity", ListLines(s.frmResults.lstDiversity));
        add("out of sample", ListLines(s.frmOS.lstOS));
        std::vector<std::string> charts;
        for (const ProgressChart& c : s.Charts)
            for (std::size_t i = 0; i < c.Values.size(); ++i)
                charts.push_back(c.PointLabels.at(i) + " " + std::to_string(c.Values[i][0]) + " " +
                                 std::to_string(c.Values[i][1]));
        add("charts", charts);
        add("saved", FileLines(saved));
        add("working strategy", FileLines(fs::path(p_->Settings().ProgramDirectory) / "kvpro.dft"));
        add("run words",
            {"pause request " + p_->Run().PauseRequest, "active " + std::to_string(s.RunActive),
             "start enabled " + std::to_string(p_->MainForm().cmdVexil.Enabled())});
    }

    const Left& left() const { return left_; }

    /// The messages shown from `before` on are answers to the person's own input.
    void NoteInputMessages(std::size_t before) {
        for (std::size_t i = before; i < ui_.MessageTexts().size(); ++i) pressMessages_.insert(i);
    }

    // The messages shown outside the presses.
    std::vector<std::string> RunMessages() const {
        std::vector<std::string> all = ui_.MessageTexts();
        std::vector<std::string> out;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!pressMessages_.count(i)) out.push_back(all[i]);
        return out;
    }

private:
    void Pumped() {
        if (inPump_) return; // a command's own turns of the event loop
        inPump_ = true;
        if (onPump) {
            onPump();
            inPump_ = false;
            return;
        }
        const RunUnderWay run = p_->RunNow();
        const std::string moment = MomentOf(*p_);
        if (!moment.empty() && !left_.moments.count(moment)) {
            left_.moments.insert(moment);
            if (disturb_ == Disturb::EveryCommand) Sweep(moment);
            if (disturb_ == Disturb::ToolBarExecute && run == RunUnderWay::Optimizer)
                TriggerToolBarExecute(moment);
            if (disturb_ == Disturb::EditEveryBox && moment == editAt) EditEveryBox(moment);
            if (editAt == "paused" && moment == "between two evaluations") {
                EXPECT_TRUE(p_->MainForm().cmdPause.PersonPress());
            }
        }
        // A pause, asked for by a press, goes on at once.
        if (run == RunUnderWay::OptimizerPaused) {
            EXPECT_TRUE(p_->Optimizer().state.frmResults.cmdCont.PersonPress());
        }
        inPump_ = false;
    }

    // Presses every command of the design and checks what each did.
    void Sweep(const std::string& moment) {
        for (Control* c : commands_) left_.presses.push_back(PressChecked(*c, moment));
        CloseOtherWindows(moment);
        // Closing an option screen would discard the options the optimizer reads.
        const RunUnderWay run = p_->RunNow();
        if (run != RunUnderWay::Optimizer && run != RunUnderWay::OptimizerPaused) return;
        for (const char* name : {"frmOpt", "frmOpt2", "frmOpt3", "frmOpt4", "frmOpt5"}) {
            QMdiSubWindow* w = p_->Window().Child(name);
            ASSERT_NE(w, nullptr) << name;
            const std::size_t before = ui_.MessageTexts().size();
            EXPECT_FALSE(w->close()) << name;
            const std::vector<std::string> all = ui_.MessageTexts();
            for (std::size_t i = before; i < all.size(); ++i) pressMessages_.insert(i);
            ASSERT_EQ(all.size(), before + 1) << name;
            EXPECT_NE(all.back().find("cannot be closed " +
                                      std::string(run == RunUnderWay::Optimizer
                                                      ? "while the optimizer is running"
                                                      : "while the optimizer is paused")),
                      std::string::npos)
                << all.back();
            EXPECT_EQ(p_->Window().Child(name), w);
            left_.closes.push_back(moment + ": close " + name + " -> " + all.back());
        }
    }

    // Closes every open child window of the main window's unload list but the option
    // screens: the run keeps what it reads; the person's windows are shown again after.
    void CloseOtherWindows(const std::string& moment) {
        const std::set<std::string> screens = {"frmOpt", "frmOpt2", "frmOpt3", "frmOpt4",
                                               "frmOpt5"};
        for (const std::string& name : FrmMain::UnloadOrder()) {
            if (screens.count(name)) continue;
            QMdiSubWindow* w = p_->Window().Child(name);
            if (!w || w->isHidden()) continue;
            const std::size_t before = ui_.MessageTexts().size();
            const bool closed = w->close();
            const std::vector<std::string> all = ui_.MessageTexts();
            for (std::size_t i = before; i < all.size(); ++i) pressMessages_.insert(i);
            left_.closes.push_back(moment + ": close " + name + " -> " +
                                   (closed                ? "closed"
                                    : all.size() > before ? all.back()
                                                          : "kept"));
            // A window that never closes (the strategy screen) is kept as when nothing runs.
            EXPECT_TRUE(closed || all.size() > before || keptWithoutRun_.count(name))
                << name << " kept without a word";
        }
        FrmMainForm& f = p_->MainForm();
        for (ToolButton* b : {&f.cmdResult, &f.cmdOS, &f.cmdTAB})
            EXPECT_TRUE(b->PersonPress()) << b->Key();
    }

    // Every box and switch of the strategy screen and the option screens, changed and set
    // back by the person.
    void EditEveryBox(const std::string& moment) {
        OptionScreens& o = p_->Options();
        for (Form* f :
             std::initializer_list<Form*>{&p_->StrategyScreen(), &o.frmOpt(), &o.frmOpt2(),
                                          &o.frmOpt3(), &o.frmOpt4(), &o.frmOpt5()}) {
            int edited = 0;
            for (Control* c : f->Controls()) {
                const std::size_t before = ui_.MessageTexts().size();
                if (EditAndSetBack(*c, random_)) ++edited;
                const std::size_t after = ui_.MessageTexts().size();
                if (std::getenv("KV_SHOW_EDITS"))
                    for (std::size_t i = before; i < after; ++i)
                        std::cout << moment << " " << f->Name() << "." << c->Name() << ": "
                                  << ui_.MessageTexts()[i] << "\n";
                for (std::size_t i = before; i < after; ++i) pressMessages_.insert(i);
            }
            left_.presses.push_back(moment + ": " + f->Name() + " -> " + std::to_string(edited) +
                                    " boxes and switches edited");
        }
    }

    // The tool bar's Execute as the window draws it: enabled, because the evaluation holds
    // the main window's drawing.
    void TriggerToolBarExecute(const std::string& moment) {
        auto* action = p_->Window().findChild<QAction*>("cmdExecute");
        ASSERT_NE(action, nullptr);
        const std::size_t before = ui_.MessageTexts().size();
        action->trigger();
        const std::vector<std::string> all = ui_.MessageTexts();
        for (std::size_t i = before; i < all.size(); ++i) pressMessages_.insert(i);
        left_.presses.push_back(moment + ": tool bar Execute -> " +
                                (all.size() > before ? all.back() : std::string("nothing")));
    }

    Disturb disturb_;
    WorkFolder folder_;
    Declining ui_;
    std::unique_ptr<Program> p_;
    QTimer closer_;
    FrmGen gen_;
    std::vector<Control*> commands_;
    std::set<std::size_t> pressMessages_;
    std::set<std::string> keptWithoutRun_;
    std::mt19937 random_{EditSeed()};
    bool inPump_ = false;
    Left left_;
};

// The person's steps during the optimizer run of a session, each once the run has looked for
// edits since the one before (`paused`: each while the run waits at its pause point, Pause
// pressed for it, Continue once the last is done). The messages they bring are the person's.
struct StepsAtTakes {
    Session& s;
    std::vector<std::function<void()>> steps;
    bool paused = false;
    std::size_t next = 0;
    Long lastTakes = -1;

    void operator()() {
        Program& p = s.program();
        const RunUnderWay run = p.RunNow();
        if (run == RunUnderWay::None) return;
        const Long takes = p.Optimizer().state.EditTakes;
        const bool atMoment = !paused || run == RunUnderWay::OptimizerPaused;
        if (next < steps.size() && takes > lastTakes && atMoment) {
            const std::size_t was = s.ui().MessageTexts().size();
            steps[next++]();
            lastTakes = takes;
            s.NoteInputMessages(was);
        }
        if (paused && run == RunUnderWay::Optimizer && next < steps.size() &&
            p.Run().PauseRequest.empty()) {
            EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
        }
        if (run == RunUnderWay::OptimizerPaused && next == steps.size()) {
            EXPECT_TRUE(p.Optimizer().state.frmResults.cmdCont.PersonPress());
        }
    }
};

// Types `text` into `box` key by key, as a person does, leaving it neither left nor entered.
inline void TypeKeys(TextBox& box, const std::string& text) {
    for (std::size_t n = 1; n <= text.size(); ++n) {
        box.TypeText(text.substr(0, n));
        box.PersonKeyUp(int(static_cast<unsigned char>(text[n - 1])), 0);
    }
}

// The runs nobody disturbed, once for the file.
inline const Left& Undisturbed() {
    static const Left left = [] {
        Session s(Disturb::Nothing);
        return s.RunBoth();
    }();
    return left;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

} // namespace
} // namespace kv
