// The buy-filter screen's widgets: one row per filter (switch, force box, parameter
// ranges, the beta filter's correlation choice) and the two adjust rows.
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/opt_screen_view.h"
#include "optimizer/settings/opt_screen_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kv {

namespace {

using optview::AddRow;
using optview::W;

// Names of the widgets in one filter's row, in the order FilterRows places them in columns 0 to 7.
// An empty string stands for a part the filter does not have, so every filter fits the same eight
// fields.
struct FilterRow {
    const char* sw;
    const char* force;
    const char* label1;
    const char* min1;
    const char* max1;
    const char* label2;
    const char* min2;
    const char* max2;
};

// Widgets are bound to the screen's controls by these names, so odd spellings such as
// TxtTLBuySizeMax and txtbuydaysmax must stay as they are. The order of the entries is the order
// of the rows on screen.
const FilterRow Filters[] = {
    {"chkParaBuy", "", "lblParaBuyStart", "txtParaBuyStartMin", "txtParaBuyStartMax",
     "lblParaBuyAcc", "txtParaBuyAccMin", "txtParaBuyAccMax"},
    {"chkBetaBuy", "chkBetaForce", "lblBetaBuyPeriod", "txtBetaBuyPeriodMin", "txtBetaBuyPeriodMax",
     "lblBetaBuy", "txtBetaBuyMin", "txtBetaBuyMax"},
    {"chkCorrBuy", "chkCorrForce", "lblCorrBuyPeriod", "txtCorrBuyPeriodMin", "txtCorrBuyPeriodMax",
     "lblCorrBuy", "txtCorrBuyMin", "txtCorrBuyMax"},
    {"chkEMABuy", "", "lblEMABuyPeriod", "txtEMABuyPeriodMin", "txtEMABuyPeriodMax", "", "", ""},
    {"chkBuy", "", "lblBuyAnn", "txtbuyannmin", "txtbuyannmax", "lblBuyDays", "txtbuydaysmin",
     "txtbuydaysmax"},
    {"chkRSIBuy", "", "lblRSIBuyPeriod", "txtRSIBuyPeriodMin", "txtRSIBuyPeriodMax",
     "lblRSIBuyTrigger", "txtRSIBuyTriggerMin", "txtRSIBuyTriggerMax"},
    {"chkTLBuy", "", "lblTLBuySize", "txtTLBuySizeMin", "TxtTLBuySizeMax", "", "", ""},
    {"chkEMACrossBuy", "", "lblShortEMACrossBuy", "txtShortEMACrossBuyMin",
     "txtShortEMACrossBuyMax", "lblLongEMACrossBuy", "txtLongEMACrossBuyMin",
     "txtLongEMACrossBuyMax"},
};

QWidget* FilterRows() {
    QGridLayout* g = nullptr;
    QGroupBox* box = optview::Group(&g);
    int r = 0;
    for (const FilterRow& f : Filters) {
        AddRow(g, r,
               {{0, f.sw, W::Check},
                {1, f.force, W::Check},
                {2, f.label1, W::Label},
                {3, f.min1, W::Box},
                {4, f.max1, W::Box},
                {5, f.label2, W::Label},
                {6, f.min2, W::Box},
                {7, f.max2, W::Box}});
        // The correlation choice goes into the same grid row, in columns 8 and 9, because r is
        // raised only after it. The std::string makes this a comparison of text; two bare char
        // pointers would compare addresses.
        if (std::string(f.sw) == "chkBetaBuy")
            AddRow(g, r,
                   {{8, "optBetaBuyCorr(0)", W::Option}, {9, "optBetaBuyCorr(1)", W::Option}});
        ++r;
    }
    // Column 10 lies just past the last one used and takes the spare width, so the filter columns
    // stay together at the left.
    g->setColumnStretch(10, 1);
    return box;
}

QWidget* AdjustRows() {
    QGridLayout* g = nullptr;
    return optview::AdjustRows({"lblAdj2", "lblAdj3"}, {"optAdj2", "optAdj3"}, &g);
}

} // namespace

// Both groups must be in the layout before Bind runs, since it looks for a widget for every
// control of the form. The closing stretch takes the spare height and keeps the groups at the top.
FrmOpt5View::FrmOpt5View(FrmOpt5& form, QWidget* parent) : OptScreenView(form, parent) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(FilterRows());
    v->addWidget(AdjustRows());
    v->addStretch(1);
    Bind();
}

} // namespace kv
