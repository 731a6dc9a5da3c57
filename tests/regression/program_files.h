// A program's strategy files as a person handles them after an optimizer run: File > Open
// and Save As through the file dialogs, and Execute to a chosen end day, with the
// statistics as a best-list row shows them.
#pragma once

#include "optimizer_run_harness.h"

#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/result_lines.h"
#include "strategy/defaults_file.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::regression {

/// A program over the data folder `data`, with its optimizer once `optimizer` is made.
struct ProgramFiles {
    explicit ProgramFiles(const fs::path& data) : p(data) {}

    bench::BenchProgram p;
    std::unique_ptr<test::ProgramOptimizer<bench::BenchProgram>> optimizer;

    // A session of the File menu as the program makes one.
    StrategyFileSession Session() {
        StrategyFileSession s{p.ui, p.record, p.settings.CurrentDefaultsFile,
                              ApplyDefaultsTarget{p.frmTab, &p.form, p.market,
                                                  p.settings.DataDirectory,
                                                  p.settings.ProgramDirectory}};
        s.sameRunValues = SameRunValuesOf(p.frmTab);
        return s;
    }

    // File > Open of `file`; the messages it showed.
    std::vector<std::string> Open(const fs::path& file) {
        const std::size_t before = p.ui.MessageTexts().size();
        p.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session = Session();
        OpenStrategyFile(session);
        const std::vector<std::string> all = p.ui.MessageTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    // File > Save Defaults As `file`.
    void SaveAs(const fs::path& file) {
        p.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
        StrategyFileSession session = Session();
        SaveStrategyFileAs(session);
    }

    // Execute over the screen's start day to day `lastDay`, as the person who typed that
    // end date would run it; the statistics as a best-list row shows them.
    std::string ExecutedStatistics(Integer lastDay, const std::string& row) {
        p.frmTab.TxtDayend2.SetText(std::to_string(lastDay));
        StepDayIndex(p.market, p.frmTab.txtDayend, p.frmTab.TxtDayend2, 0);
        SummaryRecord& summary = p.runs.Engine().Records.Summary;
        summary.HasValues = false;
        p.Execute();
        if (!summary.HasValues) return "no figures";
        const EvaluationStatistics st = ReadEvaluationStatistics(summary);
        StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
        ListingValues v = ListingValuesFromRecord(codes, p.record);
        v.annualPct = st.Ann;
        v.upi = st.Upi;
        v.mddPct = st.Mdd;
        v.switchesPerYear = st.Sy;
        v.beta = st.Beta;
        v.correlation = st.Corr;
        v.alpha = st.Alpha;
        v.chromosome = RowChromosome(row);
        return test::RowStatistics(BuildResultLine(v, 0));
    }
};

} // namespace kv::regression
