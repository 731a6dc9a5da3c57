// The genetic-algorithm screen's widgets: population and breeding on the left, fitness
// criteria and penalties in the middle, robustness, the saved-strategies file and the
// blended systems on the right.
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/opt_screen_view.h"
#include "optimizer/settings/opt_screen_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kv {

namespace {

using optview::AddRow;
using optview::Elem;
using optview::W;

// Builds one of the two population frames, which have the same shape: each row pairs an option
// button with the box holding its number. Row 0 is the multiple of the genes, row 1 the plain
// count.
QGroupBox* PopulationFrame(const char* frame, const char* option, const char* box) {
    QGridLayout* g = nullptr;
    QGroupBox* f = optview::Frame(frame, &g);
    for (int i = 0; i <= 1; ++i)
        AddRow(g, i, {{0, Elem(option, i), W::Option}, {1, Elem(box, i), W::Box}});
    return f;
}

// Left column of the screen: the two population frames, then a box for the breeding settings.
QWidget* Breeding() {
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    v->addWidget(PopulationFrame("fraFirstPop", "optFirstPop", "txtFirstPop"));
    v->addWidget(PopulationFrame("fraPopSize", "OptPopSize", "txtPopSize"));
    QGridLayout* g = nullptr;
    QGroupBox* rest = optview::Group(&g);
    AddRow(g, 0, {{0, "lblMutPct", W::Label}, {1, "txtMutPct", W::Box}});
    // Spans both columns, since this switch has no value box beside it.
    AddRow(g, 1, {{0, "chkrandomMate", W::Check, 2}});
    AddRow(g, 2, {{0, "lblSelPct", W::Label}, {1, "txtSelPct", W::Box}});
    AddRow(g, 3, {{0, "lblMaxGens", W::Label}, {1, "txtMaxGens", W::Box}});
    AddRow(g, 4, {{0, "chkMinDiversity", W::Check}, {1, "txtMinDiversity", W::Box}});
    v->addWidget(rest);
    // Takes the spare height, so the boxes stay together at the top.
    v->addStretch(1);
    return col;
}

// The criteria frame comes first, then the penalties and the index settings in a second box.
QWidget* Fitness() {
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    QGridLayout* g = nullptr;
    QGroupBox* crit = optview::Frame("fraOptCrit", &g);
    // Row i joins the button, limit label and limit box of the same index, so a limit always
    // stands beside its criterion.
    for (int i = 0; i <= 2; ++i)
        AddRow(g, i,
               {{0, Elem("optOptCrit", i), W::Option},
                {1, Elem("lblOptCrit", i), W::Label},
                {2, Elem("txtOptCrit", i), W::Box}});
    v->addWidget(crit);
    // From here g points to the new box's grid, so rows for the criteria frame have to be added
    // before this call.
    QGroupBox* pen = optview::Group(&g);
    AddRow(g, 0, {{0, "chkPenStop", W::Check}, {1, "txtPenStop", W::Box}});
    AddRow(g, 1, {{0, "chkMinSY", W::Check}, {1, "txtMinSY", W::Box}});
    // The two correlation buttons share the row of the beta switch, in columns 2 and 3, which the
    // other rows of this box leave empty.
    AddRow(g, 2,
           {{0, "chkMinBeta", W::Check},
            {1, "txtMinBeta", W::Box},
            {2, "optMinBetaCorr(0)", W::Option},
            {3, "optMinBetaCorr(1)", W::Option}});
    AddRow(g, 3, {{0, "chkMinCorr", W::Check}, {1, "txtMinCorr", W::Box}});
    AddRow(g, 4, {{0, "lblStratIndex", W::Label}, {1, "txtStratIndex", W::Symbol}});
    AddRow(g, 5, {{0, "lblStratPeriod", W::Label}, {1, "txtStratPeriod", W::Box}});
    v->addWidget(pen);
    v->addStretch(1);
    return col;
}

// Stacks three boxes. g is pointed at each new grid in turn, so the rows of one box must be
// complete before the next is created.
QWidget* RobustnessAndOutput() {
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    QGridLayout* g = nullptr;
    QGroupBox* robust = optview::Group(&g);
    AddRow(g, 0, {{0, "lblRobust", W::Label}, {1, "txtRobust", W::Box}});
    AddRow(g, 1, {{0, "chkMaxRobust", W::Check}, {1, "txtMaxRobust", W::Box}});
    AddRow(g, 2, {{0, "optRobtype(0)", W::Option}, {1, "optRobtype(1)", W::Option}});
    v->addWidget(robust);
    QGroupBox* save = optview::Group(&g);
    AddRow(g, 0, {{0, "chkSaveStrat", W::Check}});
    // The path box gets a row of its own below the switch, as a wide widget.
    g->addWidget(optview::Make("txtSaveStrat", W::Wide), 1, 0);
    v->addWidget(save);
    QGroupBox* sys = optview::Frame("fraSystem", &g);
    // The headings start at column 1 because column 0 holds the switches, which have no captions.
    AddRow(g, 0, {{1, "lblSysName", W::Label}, {2, "lblSysWeight", W::Label}});
    AddRow(g, 1,
           {{0, "chkSys1", W::Check}, {1, "txtSys1Name", W::Symbol}, {2, "txtSys1Weight", W::Box}});
    AddRow(g, 2,
           {{0, "chkSys2", W::Check}, {1, "txtSys2Name", W::Symbol}, {2, "txtSys2Weight", W::Box}});
    v->addWidget(sys);
    v->addStretch(1);
    return col;
}

} // namespace

// Sets the breeding column beside a second column that stacks the other two groups, then binds the
// widgets once all of them are placed.
FrmOpt3View::FrmOpt3View(FrmOpt3& form, QWidget* parent) : OptScreenView(form, parent) {
    auto* h = new QHBoxLayout(this);
    h->addWidget(Breeding());
    // Robustness and output under the fitness criteria: three columns abreast do not fit a
    // 1024-pixel screen.
    auto* right = new QVBoxLayout;
    right->addWidget(Fitness());
    // The stretch of 1 gives this lower part the spare height of the column.
    right->addWidget(RobustnessAndOutput(), 1);
    // The right layout was created without a parent; here it joins the view, and its widgets
    // become the view's children. It has to happen before Bind(). The stretch of 1 hands the spare
    // width to this side.
    h->addLayout(right, 1);
    Bind();
}

} // namespace kv
