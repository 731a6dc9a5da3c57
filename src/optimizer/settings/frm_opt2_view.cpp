// The sell-stop screen's widgets: one row per stop (switch, parameter ranges, Day Range,
// second-set switch and ranges), the two adjust rows and the Stop Begin Day.
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/opt_screen_view.h"
#include "optimizer/settings/opt_screen_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kv {

namespace {

using optview::AddRow;
using optview::W;

// One stop's row: first set, day range, second set; "" where a stop has no such control.
struct StopRow {
    // Members are filled by position from the rows of Stops and all share one type, so a swapped
    // or missing name still compiles and puts a control in the wrong grid column.
    const char* sw;
    // Empty for the first stop, whose range stands without a label.
    const char* label1;
    const char* min1;
    const char* max1;
    // Empty, together with min2 and max2, for the four stops with a single parameter: chKLoss,
    // chkEMA, chkAMA and chkTL.
    const char* label2;
    const char* min2;
    const char* max2;
    const char* dayMin;
    const char* dayMax;
    // The second set has no labels of its own; its boxes sit in the same row and share label1 and
    // label2 with the first set.
    const char* sw2;
    const char* min1b;
    const char* max1b;
    // Empty, with max2b, for the same four stops that leave min2 and max2 empty.
    const char* min2b;
    const char* max2b;
};

// The order here is the order on screen: chKLoss goes to grid row 1 and chkTL, the tenth entry, to
// row 10. Spelling varies even within one stop (chKLoss beside chkLoss2), so a name cannot be
// derived from its neighbours.
const StopRow Stops[] = {
    {"chKLoss", "", "txtlossmin", "txtlossmax", "", "", "", "txtLossdaysmin", "txtLossDaysMax",
     "chkLoss2", "txtLossmin2", "txtlossmax2", "", ""},
    {"chkParabolic", "lblParaStart", "txtparastartmin", "txtparastartmax", "lblParaAcc",
     "txtparaaccmin", "txtparaaccmax", "txtParaDaysmin", "txtParaDaysmax", "chkParabolic2",
     "txtParastartmin2", "txtParaStartMax2", "txtParaAccmin2", "txtParaAccMax2"},
    {"chkKasedev", "lblKasePeriod", "txtkaseperiodmin", "txtkaseperiodmax", "lblKaseStdDev",
     "txtkasestddevmin", "txtKasestddevmax", "txtKaseDaysmin", "txtKaseDaysMax", "chkKaseDev2",
     "txtKasePeriodMin2", "txtKasePeriodMax2", "txtKaseStdDevMin2", "txtKaseStdDevMax2"},
    {"chkDynamic", "lblDynNom", "txtdynnommin", "txtdynnommax", "lblDynPeriod", "txtdynperiodmin",
     "txtdynperiodmax", "txtDynDaysmin", "txtDynDaysmax", "chkDynamic2", "txtDynNomMin2",
     "txtDynNomMax2", "txtDynPeriodMin2", "txtDynPeriodMax2"},
    {"chkEMA", "lblEMAPeriod", "txtemamin", "txtemamax", "", "", "", "txtEMADaysmin",
     "TxtEMADaysMax", "chkEMA2", "txtEMAMin2", "txtEMAMax2", "", ""},
    {"chkSell", "lblSellAnn", "txtsellannmin", "txtsellannmax", "lblSellDays", "txtselldaysmin",
     "txtselldaysmax", "txtRSellDaysMin", "txtRSellDaysMax", "chkSell2", "txtSellAnnMin2",
     "txtSellAnnMax2", "txtSellDaysMin2", "txtSellDaysMax2"},
    {"chkAMA", "lblAMA", "txtAMAMin", "txtAMAMax", "", "", "", "txtAMADaysMin", "txtAMADaysMax",
     "chkAMA2", "txtAMAMin2", "txtAMAMax2", "", ""},
    {"chkRSI", "lblRSIPeriod", "txtRSIPeriodMin", "txtRSIPeriodMax", "lblRSITrigger",
     "txtRSITriggerMin", "txtRSITriggerMax", "txtRSIDaysMin", "txtRSIDaysMax", "chkRSI2",
     "txtRSIPeriodMin2", "txtRSIPeriodMax2", "txtRSITriggerMin2", "txtRSITriggerMax2"},
    {"chkEMACross", "lblShortEMACross", "txtShortEMACrossMin", "txtShortEMACrossMax",
     "lblLongEMACross", "txtLongEMACrossMin", "txtLongEMACrossMax", "txtEMACrossDaysMin",
     "txtEMACrossDaysMax", "chkEMACross2", "txtShortEMACrossMin2", "txtShortEMACrossMax2",
     "txtLongEMACrossMin2", "txtLongEMACrossMax2"},
    {"chkTL", "lblTLSize", "txtTLSizeMin", "txtTLSizeMax", "", "", "", "txtTLDaysMin",
     "txtTLDaysMax", "chkTL2", "txtTLSizeMin2", "txtTLSizeMax2", "", ""},
};

// Gives every name a fixed column, even an empty one, so that the ranges of different stops line
// up beneath each other.
QWidget* StopRows() {
    QGridLayout* g = nullptr;
    QGroupBox* box = optview::Group(&g);
    // The span of 2 covers columns 7 and 8, where the loop puts dayMin and dayMax.
    AddRow(g, 0, {{7, "lblDayRange", W::Label, 2}});
    // Row 0 is taken by the heading. After the ten stops r is 11, which is the row the hidden
    // boxes get.
    int r = 1;
    for (const StopRow& s : Stops) {
        AddRow(g, r++,
               {{0, s.sw, W::Check},
                {1, s.label1, W::Label},
                {2, s.min1, W::Box},
                {3, s.max1, W::Box},
                {4, s.label2, W::Label},
                {5, s.min2, W::Box},
                {6, s.max2, W::Box},
                {7, s.dayMin, W::Box},
                {8, s.dayMax, W::Box},
                {9, s.sw2, W::Check},
                {10, s.min1b, W::Box},
                {11, s.max1b, W::Box},
                {12, s.min2b, W::Box},
                {13, s.max2b, W::Box}});
    }
    // The parabolic maximum's range is kept but never shown.
    AddRow(g, r,
           {{0, "txtparamaxmin", W::Hidden},
            {1, "txtparamaxmax", W::Hidden},
            {2, "txtParaMaxMin2", W::Hidden},
            {3, "txtParaMaxMax2", W::Hidden}});
    // Controls end at column 13, so the empty column 14 takes the spare width and the rows stay
    // packed to the left.
    g->setColumnStretch(14, 1);
    return box;
}

QWidget* AdjustRows() {
    QGridLayout* g = nullptr;
    // The helper hands its grid back through g, which lets the Stop Begin Day join the adjust rows
    // in the same box, at row 3.
    QGroupBox* box = optview::AdjustRows({"lblAdj0", "lblAdj1"}, {"OptAdj0", "optAdj1"}, &g);
    AddRow(g, 3, {{0, "lblStopBegDay", W::Label}, {1, "txtStopBegDay", W::Box}});
    return box;
}

} // namespace

// Adding the two boxes to the layout makes them children of this view, which then owns them.
// Bind() comes last, when all the widgets are in place.
FrmOpt2View::FrmOpt2View(FrmOpt2& form, QWidget* parent) : OptScreenView(form, parent) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(StopRows());
    v->addWidget(AdjustRows());
    v->addStretch(1);
    Bind();
}

} // namespace kv
