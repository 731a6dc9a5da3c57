// The options screen's widgets: filters and money-market options, the BOOM, BAT, trend
// line and RAT choices, the adjust-by-index sets, and the signal file with the constants
// and ranges of the general fields.
#include "optimizer/settings/frm_opt4.h"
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

// A label followed by the three buttons "Yes", "No", "Optimize" of one choice.
void AddChoice(QGridLayout* g, int row, const char* label, const char* choice) {
    // Column 0 holds the label and columns 1 to 3 hold elements 0 to 2 of the option array.
    // `choice` is the bare array name, and `Elem` adds the index.
    AddRow(g, row,
           {{0, label, W::Label},
            {1, Elem(choice, 0), W::Option},
            {2, Elem(choice, 1), W::Option},
            {3, Elem(choice, 2), W::Option}});
}

// A label with a min..max pair of boxes.
void AddRange(QGridLayout* g, int row, const char* label, const char* min, const char* max) {
    // Uses columns 0 to 2, so the two boxes line up under the first two buttons of an `AddChoice`
    // row in the same grid.
    AddRow(g, row, {{0, label, W::Label}, {1, min, W::Box}, {2, max, W::Box}});
}

QWidget* FiltersAndBands() {
    // Created without a parent. The view's constructor adds the column to its layout, and Qt then
    // makes the view its owner.
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    QGridLayout* g = nullptr;
    // Each `Group` call points `g` at the new group's grid, so the rows of a group must be added
    // before the next call replaces it.
    QGroupBox* corr = optview::Group(&g);
    AddRow(g, 0, {{0, "chkCorr", W::Check}});
    AddRange(g, 1, "lblMaxcorr", "txtMaxcorrmin", "txtMaxcorrmax");
    AddRange(g, 2, "lblPercorr", "txtpercorrmin", "txtpercorrmax");
    v->addWidget(corr);

    QGroupBox* mmkt = optview::Group(&g);
    AddChoice(g, 0, "lblEXmmkt", "optEXmmkt");
    AddRange(g, 1, "lblMMKTHold", "txtMMKTHoldmin", "txtMMKTholdMax");
    // A check box stands where a range has its label, so the row is spelled out instead of going
    // through `AddRange`.
    AddRow(g, 2, {{0, "chkPOP", W::Check}, {1, "txtpopmin", W::Box}, {2, "txtpopmax", W::Box}});
    AddRow(g, 3, {{0, "chkDraven", W::Check}, {1, "chkToppct", W::Check, 3}});
    v->addWidget(mmkt);

    QGroupBox* bands = optview::Group(&g);
    AddChoice(g, 0, "lblBO", "OptBO");
    AddRange(g, 1, "lblBOperiod", "txtBOperiodmin", "txtboperiodmax");
    AddRange(g, 2, "lblBOstddev", "txtBOstddevmin", "txtbostddevmax");
    AddRange(g, 3, "lblBOmin", "txtBOminmin", "txtBOminmax");
    AddChoice(g, 4, "lblBat", "optBat");
    AddRange(g, 5, "lblBatPeriod", "txtBatPeriodMin", "txtBatPeriodMax");
    AddRange(g, 6, "lblBatstddev", "txtBatstddevmin", "txtBatstddevmax");
    AddRange(g, 7, "lblBatmin", "txtBatminmin", "txtBatminMax");
    AddChoice(g, 8, "lblLogTL", "optLogTL");
    AddChoice(g, 9, "lblRATS", "optRATS");
    AddChoice(g, 10, "lblBRATS", "optBRATS");
    v->addWidget(bands);
    // The stretch takes the spare height and keeps the groups packed at the top.
    v->addStretch(1);
    return col;
}

QWidget* AdjustAndGeneral() {
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    QGridLayout* g = nullptr;
    QGroupBox* adjust = optview::Group(&g);
    AddChoice(g, 0, "lblAdjust", "optAdjust");
    // Names of one adjust set's controls. The pointers refer to string literals, so nothing has to
    // be freed.
    struct Set {
        const char* indexLabel;
        const char* index;
        const char* pctLabel;
        const char* pctMin;
        const char* pctMax;
        const char* emaLabel;
        const char* emaMin;
        const char* emaMax;
    };
    // The names are listed in full because their capitals follow no pattern that a suffix could
    // produce: `txtadjpctmax`, `txtAdjPctmax2`, `txtAdjPctMax3`.
    const Set sets[] = {
        {"lblAdjIndex", "txtAdjIndex", "lblAdjPct", "txtAdjPctmin", "txtadjpctmax", "lblAdjEma",
         "txtAdjEmamin", "txtadjemamax"},
        {"lblAdjIndex2", "txtAdjIndex2", "lblAdjPct2", "txtAdjPctmin2", "txtAdjPctmax2",
         "lblAdjEma2", "txtAdjemamin2", "txtAdjemamax2"},
        {"lblAdjIndex3", "txtAdjIndex3", "lblAdjPct3", "txtAdjPctmin3", "txtAdjPctMax3",
         "lblAdjEma3", "txtAdjemamin3", "txtAdjemamax3"},
    };
    // Row 0 already holds the "Adjust :" choice. Each set then takes three rows: 1 to 3, 4 to 6
    // and 7 to 9.
    int r = 1;
    for (const Set& s : sets) {
        AddRow(g, r++, {{0, s.indexLabel, W::Label}, {1, s.index, W::Symbol}});
        AddRange(g, r++, s.pctLabel, s.pctMin, s.pctMax);
        AddRange(g, r++, s.emaLabel, s.emaMin, s.emaMax);
    }
    // Column 4 lies past the last one used, so it soaks up the extra width and the boxes stay
    // beside their labels.
    g->setColumnStretch(4, 1);
    v->addWidget(adjust);

    QGroupBox* general = optview::Group(&g);
    AddRow(g, 0, {{0, "lblSignal", W::Label}, {1, "cmdSignal", W::Browse}});
    // Placed directly in the grid to span one row and two columns, 2 and 3, next to the browse
    // button in column 1.
    g->addWidget(optview::Make("txtSignal", W::Wide), 0, 2, 1, 2);
    AddRange(g, 1, "lblRisk", "txtRiskMin", "txtRiskMax");
    AddRow(g, 2, {{0, "lblShortLoss", W::Label}, {1, "txtShortLoss", W::Box}});
    AddRow(g, 3, {{0, "lblDelay", W::Label}, {1, "txtDelay", W::Box}});
    AddRange(g, 4, "lblNumFunds", "TxtNumFundsMin", "txtNumFundsMax");
    AddRange(g, 5, "lblToppct", "txttoppctmin", "txttoppctmax");
    AddRow(g, 6, {{0, "lblMinhold", W::Label}, {1, "txtMinhold", W::Box}});
    AddRange(g, 7, "lblUminhold", "txtUminholdmin", "txtUminholdmax");
    // Of this group's fields just the signal file box reaches column 3, so it grows with the
    // window while the number boxes keep their width.
    g->setColumnStretch(3, 1);
    v->addWidget(general);
    v->addStretch(1);
    return col;
}

} // namespace

FrmOpt4View::FrmOpt4View(FrmOpt4& form, QWidget* parent) : OptScreenView(form, parent) {
    auto* h = new QHBoxLayout(this);
    h->addWidget(FiltersAndBands());
    // The stretch factor of 1 gives the right-hand column the extra width, which the long signal
    // file box can use.
    h->addWidget(AdjustAndGeneral(), 1);
    // Must follow both columns, since the widgets to be bound do not exist before they are built.
    Bind();
}

} // namespace kv
