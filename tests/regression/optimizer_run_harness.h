// Whole optimizer runs of the program over a small generated market, on a chosen number of
// threads, and everything they leave that the person can see or open: messages, counts,
// lists, saved files, the summary grid, the fund-rank lists and every control of the
// strategy screen, at each pause and at the end.
#pragma once

#include "../../bench/bench_program.h"
#include "app/program_optimizer_windows.h"
#include "marketdata/day_index.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/listed_rows_support.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/optimizer_trendline_sizes.h"
#include "optimizer/settings/option_screens.h"
#include "reference_files.h"
#include "regression_program.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kv::regression {

namespace fs = std::filesystem;

/// A small generated market: 8 funds over 1,000 days.
inline const bench::GeneratedFolder& OptimizerDemoData() {
    static const bench::GeneratedFolder folder("threaded-optimizer", [] {
        DemoDataOptions options;
        options.fundCount = 8;
        options.dayCount = 1000;
        return options;
    }());
    return folder;
}

inline fs::path FirstFamilyFile(const fs::path& data) {
    std::set<fs::path> files;
    for (const auto& e : fs::directory_iterator(data / "FTDEF")) files.insert(e.path());
    return files.empty() ? fs::path() : *files.begin();
}

inline std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Ticks each check box of `form` with chance `p` and picks one button of each option group
/// at random, except the controls named in `keep`.
inline void Shake(Form& form, std::mt19937& rng, double p, const std::set<std::string>& keep) {
    std::bernoulli_distribution tick(p);
    std::map<std::string, std::vector<OptionButton*>> groups;
    for (Control* c : form.Controls()) {
        if (keep.count(c->Name())) continue;
        if (auto* b = dynamic_cast<CheckBox*>(c))
            b->SetValue(tick(rng) ? 1 : 0);
        else if (auto* o = dynamic_cast<OptionButton*>(c))
            groups[o->Name()].push_back(o);
    }
    for (auto& [name, buttons] : groups) {
        std::uniform_int_distribution<std::size_t> pick(0, buttons.size() - 1);
        buttons[pick(rng)]->SetValue(true);
    }
}

/// Every value control of `form` as "key=value": texts, ticks, choices, list selections
/// and captions.
inline std::vector<std::string> ScreenLines(const Form& form) {
    std::vector<std::string> lines;
    for (const Control* c : form.Controls()) {
        std::string v;
        if (const auto* t = dynamic_cast<const TextBox*>(c))
            v = t->Text();
        else if (const auto* b = dynamic_cast<const CheckBox*>(c))
            v = std::to_string(b->Value());
        else if (const auto* o = dynamic_cast<const OptionButton*>(c))
            v = o->Value() ? "1" : "0";
        else if (const auto* k = dynamic_cast<const ComboBox*>(c))
            v = std::to_string(k->ListIndex()) + " " + k->Text();
        else if (const auto* l = dynamic_cast<const ListBox*>(c)) {
            v = std::to_string(l->ListIndex()) + ":";
            for (int i = 0; i < l->ListCount(); ++i)
                if (l->Selected(i)) v += " " + l->List(i);
        } else if (const auto* a = dynamic_cast<const Label*>(c))
            v = a->Caption();
        else
            continue;
        lines.push_back(c->Key() + "=" + v + (c->Enabled() ? "" : " (off)") +
                        (c->Visible() ? "" : " (hidden)"));
    }
    return lines;
}

/// The lines where `got` and `want` differ, under their headings ("" when none).
inline std::string LineDifferences(const std::vector<std::string>& got,
                                   const std::vector<std::string>& want) {
    std::string out;
    std::string heading;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(got.size(), want.size()) && shown < 12; ++i) {
        const std::string g = i < got.size() ? got[i] : "(none)";
        const std::string w = i < want.size() ? want[i] : "(none)";
        if (w.rfind("== ", 0) == 0) heading = w;
        if (g == w) continue;
        out += heading + " line " + std::to_string(i) + ":\n  got  " + g + "\n  want " + w + "\n";
        ++shown;
    }
    return out;
}

/// Everything a run leaves that the person can see or open.
struct OptimizerRunLeft {
    std::vector<std::string> lines;
    std::size_t fromThreads = 0;
    /// The strategy screen's boxes whose view does not show what the box holds.
    std::vector<std::string> staleViews;
    /// Listed rows that their chromosome alone gives otherwise: "listed -> again".
    std::vector<std::string> rowsThatDiffer;
    std::size_t rowsReevaluated = 0;
};

/// What a view of each text box, check box and option button of `form` shows: the control's
/// state when it last told its view of a change.
struct ShownState {
    std::map<const Control*, std::string> shown;

    static std::string StateOf(const Control& c) {
        if (const auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
        if (const auto* b = dynamic_cast<const CheckBox*>(&c)) return std::to_string(b->Value());
        if (const auto* o = dynamic_cast<const OptionButton*>(&c)) return o->Value() ? "1" : "0";
        return {};
    }
    explicit ShownState(Form& form) {
        for (Control* c : form.Controls()) {
            if (!dynamic_cast<TextBox*>(c) && !dynamic_cast<CheckBox*>(c) &&
                !dynamic_cast<OptionButton*>(c))
                continue;
            shown[c] = StateOf(*c);
            c->SetListener([this, c](Aspect, int, int) { shown[c] = StateOf(*c); });
        }
    }
    std::vector<std::string> Stale() const {
        std::vector<std::string> stale;
        for (const auto& [c, text] : shown)
            if (text != StateOf(*c)) stale.push_back(c->Key() + " shows \"" + text + "\"");
        return stale;
    }
};

/// One optimizer run as the person makes it.
struct OptimizerRunSpec {
    /// Sets the option screens after the tiny run's settings (the market at hand).
    std::function<void(OptionScreens&, const MarketData&)> setUp;
    long stopAtEvaluation = 0;      ///< 0: the run ends by its generations
    std::set<long> pauseAt;         ///< evaluation counts after which Pause, then Continue
    bool unboundTrendlines = false; ///< the trendline tables sized for the screen alone
    bool reevaluateRows = false;    ///< then every listed row again from its chromosome
    /// One generation, its restart file saved, then the run resumed from that file in a
    /// program started again.
    bool restartInNewProgram = false;
    /// The data folder; empty for the small generated market.
    fs::path data;
};

/// One program's part of a run: a whole run, or its first generation saving a restart
/// file (`restartOut`), or a run resumed from one (`restartIn`).
struct OptimizerSession {
    const std::string* restartIn = nullptr;
    std::string* restartOut = nullptr;
};

inline void RunOptimizerSession(const OptimizerRunSpec& plan, int threads, OptimizerRunLeft& left,
                                const OptimizerSession& session) {
    bench::BenchProgram p{plan.data.empty() ? OptimizerDemoData().Path() : plan.data};
    EXPECT_TRUE(p.Start());
    ShownState views(p.frmTab);
    p.run.Threads = threads;
    const fs::path data = p.settings.DataDirectory;
    p.ui.PresetSetting("kelvdor6p", "startup", "directory", data.string());
    test::ProgramOptimizer<bench::BenchProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    OptimizerContext& ctx = optimizer.ctx;
    FrmResults& results = optimizer.parts.state.frmResults;

    // Each run has a scratch folder of its own: it is named alike in every run's lines.
    const std::string scratch = p.work.Path().string();
    auto add = [&left, &scratch](const std::string& heading,
                                 const std::vector<std::string>& lines) {
        left.lines.push_back("== " + heading);
        for (std::string line : lines) {
            for (std::size_t at; (at = line.find(scratch)) != std::string::npos;)
                line.replace(at, scratch.size(), "<scratch>");
            left.lines.push_back(line);
        }
    };
    std::set<long> pauses = plan.pauseAt;
    p.ui.SetEventPumpHook([&] {
        const long count = p.run.EvaluationCount;
        if (results.cmdCont.Visible() && p.run.PauseRequest == "pause" &&
            p.run.PauseAnswer.empty()) {
            // Paused: what the person sees now, then Continue.
            add("paused after " + std::to_string(count), ScreenLines(p.frmTab));
            add("best when paused", ListLines(results.lstBest));
            p.run.PauseAnswer = "cont";
            return;
        }
        const bool stop = plan.stopAtEvaluation > 0 && count >= plan.stopAtEvaluation;
        // A run that never fills its generations is stopped at an evaluation count, which
        // every thread count reaches at the same individual.
        if (count > 4000 || stop) {
            p.run.PauseRequest = "pause";
            p.run.PauseAnswer = "stop";
        } else if (!pauses.empty() && count >= *pauses.begin() && p.run.PauseRequest.empty()) {
            pauses.erase(pauses.begin());
            p.run.PauseRequest = "pause";
        }
    });

    if (!plan.unboundTrendlines) BindOptimizerTrendlineSizes(p.runs.Engine().Loaders, screens);
    SetTinyRun(screens, FirstFamilyFile(data), std::to_string(p.market.NumDays));
    FrmOpt& o1 = screens.frmOpt();
    o1.txtMMKT.SetText(DemoMoneyMarket);
    o1.txtAlphaIndex.SetText(DemoMarketIndex);
    o1.txtBegDate.SetText(DayIndexDateText(p.market, 60));
    o1.txtenddate2.SetText("750");
    o1.txtOSbegdate2.SetText("750");
    FrmOpt3& o3 = screens.frmOpt3();
    o3.txtStratIndex.SetText(DemoMarketIndex);
    o3.txtFirstPop[1].SetText("5");
    o3.txtPopSize[1].SetText("6");
    o3.txtMaxGens.SetText("2");
    screens.frmOpt4().txtSignal.SetText("");
    if (plan.setUp) plan.setUp(screens, p.market);
    const fs::path saved = p.File("saved.prn");
    // A restart file would name the first program's folder for the saved strategies.
    if (!plan.restartInNewProgram) {
        p.ui.QueueSaveFile(FileDialogResult::Chosen(saved.string()));
        o3.chkSaveStrat.SetValue(1);
    }
    if (session.restartOut) o3.txtMaxGens.SetText("1");
    p.form.cmdVexil.SetEnabled(true);

    const fs::path restart = p.File("run.grf");
    if (session.restartIn) {
        std::ofstream(restart, std::ios::binary) << *session.restartIn;
        p.ui.QueueOpenFile(FileDialogResult::Chosen(restart.string()));
        mnuVexilLoadrestart_Click(ctx);
    } else {
        VuderavAri(ctx);
    }
    if (session.restartOut) {
        o3.txtMaxGens.SetText("2");
        p.ui.QueueSaveFile(FileDialogResult::Chosen(restart.string()));
        mnuVexilSaveRestart_Click(ctx);
        *session.restartOut = FileBytes(restart);
        add("restart file", {*session.restartOut});
    }

    const OptimizerState& s = optimizer.parts.state;
    add("messages", p.ui.MessageTexts());
    add("counts", {"generation " + std::to_string(s.Generation),
                   "accepted " + std::to_string(s.AcceptedCount),
                   "evaluations " + std::to_string(p.run.EvaluationCount),
                   "stopped by the guard " + std::to_string(p.run.EvaluationCount > 4000)});
    add("results", ListLines(s.frmResults.lstResults));
    add("best", ListLines(s.frmResults.lstBest));
    add("diversity", ListLines(s.frmResults.lstDiversity));
    add("out of sample", ListLines(s.frmOS.lstOS));
    add("saved", FileLines(saved));
    add("working strategy", {FileBytes(fs::path(p.settings.ProgramDirectory) / "kvpro.dft")});
    add("grid", GridLinesOf(p.frmTab));
    add("screen", ScreenLines(p.frmTab));
    add("rankings", RankLinesOf(p.frmTab, p.runs, p.market, p.service, p.ui));
    left.fromThreads = p.runs.EvaluationsFromThreads();
    left.staleViews = views.Stale();
    if (plan.reevaluateRows && !session.restartOut) {
        p.ui.SetEventPumpHook({});
        std::set<std::string> rows;
        for (const ListBox* list : {&s.frmResults.lstResults, &s.frmResults.lstBest})
            for (int i = 0; i < list->ListCount(); ++i) rows.insert(list->List(i));
        for (const std::string& row : rows) {
            const std::string again = test::ReevaluatedRow(ctx, row);
            ++left.rowsReevaluated;
            if (again != row) left.rowsThatDiffer.push_back(row + "\n  -> " + again);
        }
        // A run that ended at its last generation ended with the out-of-sample test of its
        // best list as it stands: the last line re-runs from the rows' chromosomes.
        const bool lastGeneration =
            StrictNumber(o3.txtMaxGens.Text()) == static_cast<double>(s.Generation) - 1;
        if (lastGeneration && s.frmOS.lstOS.ListCount() > 0) {
            const std::string last = s.frmOS.lstOS.List(s.frmOS.lstOS.ListCount() - 1);
            const std::optional<std::string> again =
                test::ReevaluatedOsLine(ctx, std::to_string(long(Val(last.substr(0, 4)))));
            ++left.rowsReevaluated;
            if (again != last)
                left.rowsThatDiffer.push_back("out of sample " + last + "\n  -> " +
                                              again.value_or("no line"));
        }
    }
}

inline OptimizerRunLeft RunOptimizer(const OptimizerRunSpec& plan, int threads) {
    OptimizerRunLeft left;
    if (!plan.restartInNewProgram) {
        RunOptimizerSession(plan, threads, left, {});
        return left;
    }
    std::string restart;
    RunOptimizerSession(plan, threads, left, {nullptr, &restart});
    left.lines.push_back("== the program started again");
    const std::size_t fromFirst = left.fromThreads;
    RunOptimizerSession(plan, threads, left, {&restart, nullptr});
    left.fromThreads += fromFirst;
    return left;
}

} // namespace kv::regression
