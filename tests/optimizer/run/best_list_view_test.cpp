// The best-results window during a run, as a person sees it: each individual listed between
// two paced turns of the event loop clears and refills the best list and the current
// population, and each turn paints them with their lines, as it paints the diversity list.
#include "optimizer/run/best_list.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/frm_results_view.h"
#include "optimizer/run/saved_strategies_file.h"
#include "optimizer/settings/frm_opt3.h"
#include "platform/qtview/painted_lines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include <string>

namespace kv {
namespace {

QApplication& App() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "test_optimizer_run";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(BestListView, EachPacedTurnPaintsTheListsLines) {
    App();
    FrmResults form;
    FrmOpt3 frmOpt3;
    SavedStrategiesFile file;
    Integer accepted = 0;
    ListingContext ctx{{form.lstResult2, form.lstResults, form.lstBest2, form.lstBest},
                       accepted,
                       frmOpt3,
                       file,
                       {},
                       [](Single) { return Single(12); }};
    const auto listIndividual = [&](int n) {
        ListingValues v;
        // Better and worse individuals in turn: each is filed, and each refills the lists.
        v.fitness = static_cast<Single>(n % 2 == 0 ? 20 + n : 20 - n);
        v.annualPct = 12;
        v.upi = 1;
        v.mddPct = 5;
        v.switchesPerYear = 2;
        v.generation = n;
        v.typeCode = "Rank ";
        v.letters = {"NNNNN", "NNN", "NNNNNNNNNN", "NN", "NNNNNNNN", "NN"};
        v.chromosome = "0101";
        ListAcceptedIndividual(FitnessCriterion::AnnualPct, v, ctx);
        form.lstDiversity.AddItem("Gen " + std::to_string(n));
    };
    const char* const lists[] = {"lstBest", "lstResults", "lstDiversity"};

    FrmResultsView view(form);
    view.resize(1600, 1000);
    view.show();
    listIndividual(1);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    for (const char* name : lists) {
        const auto* list = view.findChild<QListWidget*>(name);
        ASSERT_NE(list, nullptr) << name;
        ASSERT_GT(test::PaintedTextInFirstLine(list), 0) << name;
    }

    for (int n = 2; n <= 15; ++n) {
        listIndividual(n);
        // The run's turn for the windows between two evaluations.
        QCoreApplication::processEvents();
        for (const char* name : lists) {
            const auto* list = view.findChild<QListWidget*>(name);
            EXPECT_GT(test::PaintedTextInFirstLine(list), 0)
                << name << " painted empty after individual " << n;
        }
    }
    EXPECT_EQ(form.lstBest.ListCount(), BestListRows);
}

} // namespace
} // namespace kv
