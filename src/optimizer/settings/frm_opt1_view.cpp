// The first option screen's widgets: the universe and the days in a band at the top, the
// all-strategies and buy-equals-sell boxes, then one row per strategy with its Parm1 and
// Parm2 ranges and its extras.
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/opt_screen_view.h"
#include "optimizer/settings/opt_screen_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kv {

namespace {

using optview::AddRow;
using optview::Elem;
using optview::W;

// The controls a strategy row shows after its four range boxes.
std::vector<optview::Cell> Extras(int row) {
    // The case numbers are the zero-based strategy indexes that StrategyRows passes in, the same
    // ones that pick the elements of chkStrategy and the range boxes.
    switch (row) {
    case 1:
        return {{0, "lblSellType1", W::Label},
                {1, "chkSlope1L", W::Check},
                {2, "chkSlope1N", W::Check},
                {3, "chkSlope1Q", W::Check}};
    case 2:
        return {{0, "lblBuyType2", W::Label},
                {1, "chkSlope2L", W::Check},
                {2, "chkSlope2N", W::Check},
                {3, "chkSlope2Q", W::Check}};
    // The column numbers start again at 0 with the fifth cell, because StrategyRows cuts the list
    // after four cells and puts the rest on a second line.
    case 3:
        // Both types: the sell type goes under the buy type (see StrategyRows).
        return {{0, "lblBuyType3", W::Label},  {1, "chkSlope3L", W::Check},
                {2, "chkSlope3N", W::Check},   {3, "chkSlope3Q", W::Check},
                {0, "lblSellType4", W::Label}, {1, "chkSlope4L", W::Check},
                {2, "chkSlope4N", W::Check},   {3, "chkSlope4Q", W::Check}};
    case 8:
        return {{0, "chkEMAForce", W::Check, 3}};
    case 9:
        return {{0, "lblSMA", W::Label}, {1, "txtSMAMin", W::Box}, {2, "txtSMAMax", W::Box}};
    case 10:
        return {{0, "lblEMA", W::Label}, {1, "txtemamin", W::Box}, {2, "txtemamax", W::Box}};
    case 11:
        return {{0, "lblAlphaIndex", W::Label}, {1, "txtAlphaIndex", W::Symbol, 2}};
    default:
        // With an empty list the loop in StrategyRows adds nothing, and the row keeps an empty
        // extras widget.
        return {};
    }
}

QWidget* TopBand() {
    // Made without a parent; adding it to the view's layout gives it one, and with that an owner.
    auto* band = new QWidget;
    auto* h = new QHBoxLayout(band);
    h->setContentsMargins(0, 0, 0, 0);

    // One grid pointer serves both boxes: each Group call points it at the new box's grid, so the
    // universe rows must all be added before the days box is made.
    QGridLayout* g = nullptr;
    QGroupBox* universe = optview::Group(&g);
    AddRow(g, 0, {{0, "cmdFamily", W::Browse}, {1, "lblFamily", W::Label}});
    g->addWidget(optview::Make("txtFamily", W::Wide), 0, 2);
    AddRow(g, 1, {{1, "lblMMKT", W::Label}, {2, "txtMMKT", W::Symbol}});
    auto* family = new QHBoxLayout;
    family->addWidget(optview::Make("chkOptFamily", W::Check));
    family->addWidget(optview::Make("txtNumFunds", W::Box));
    family->addStretch(1);
    // The family check box and the fund count sit side by side across all three columns, so they
    // need not line up with the cells above.
    g->addLayout(family, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    h->addWidget(universe, 2);

    QGroupBox* days = optview::Group(&g);
    AddRow(g, 0,
           {{0, "lblBegDate", W::Label},
            {1, "txtBegDate", W::Date},
            {2, "txtbegdate2", W::Hidden},
            {3, "lblOSbegdate", W::Label},
            {4, "txtOSbegdate", W::Date},
            {5, "txtOSbegdate2", W::Hidden}});
    AddRow(g, 1,
           {{0, "lblEndDate", W::Label},
            {1, "txtEndDate", W::Date},
            {2, "txtenddate2", W::Hidden},
            {3, "lblOSenddate", W::Label},
            {4, "txtOSenddate", W::Date},
            {5, "txtOSenddate2", W::Hidden}});
    // The stretch of 1 against the universe's 2 shares out the width, and the top alignment keeps
    // this box from filling the band's height.
    h->addWidget(days, 1, Qt::AlignTop);
    return band;
}

QWidget* StrategyRows() {
    QGridLayout* g = nullptr;
    QGroupBox* rows = optview::Group(&g);
    // Column 5 is the extras column, so chkBuySell stands over the extras.
    AddRow(g, 0, {{0, "chkAllStrat", W::Check}, {5, "chkBuySell", W::Check}});
    AddRow(g, 1, {{1, "lblParm1", W::Label, 2}, {3, "lblParm2", W::Label, 2}});
    for (int i = 0; i < OptStrategyRows; ++i) {
        // Two heading lines come first, so strategy 3 lands on grid row 5.
        const int r = i + 2;
        AddRow(g, r,
               {{0, Elem("chkStrategy", i), W::Check},
                {1, Elem("txtBuymin", i), W::Box},
                {2, Elem("txtBuyMax", i), W::Box},
                {3, Elem("txtSellMin", i), W::Box},
                {4, Elem("txtSellMax", i), W::Box}});
        // The extras get a grid of their own, so their widths do not disturb the range box
        // columns.
        auto* extras = new QWidget;
        auto* eg = new QGridLayout(extras);
        eg->setContentsMargins(0, 0, 0, 0);
        // Four cells to a line, so the screen fits 1024 pixels without scrolling.
        const std::vector<optview::Cell> cells = Extras(i);
        for (std::size_t at = 0; at < cells.size(); at += 4) {
            const auto end =
                cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), at + 4));
            AddRow(
                eg, static_cast<int>(at / 4),
                std::vector<optview::Cell>(cells.begin() + static_cast<std::ptrdiff_t>(at), end));
        }
        // Column 8 lies beyond the columns the cells name, 0 to 3, so it soaks up spare width and
        // keeps the extras to the left.
        eg->setColumnStretch(8, 1);
        g->addWidget(extras, r, 5);
    }
    g->setColumnStretch(5, 1);
    return rows;
}

} // namespace

FrmOptView::FrmOptView(FrmOpt& form, QWidget* parent) : OptScreenView(form, parent) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(TopBand());
    v->addWidget(StrategyRows());
    v->addStretch(1);
    // Both parts are children of this view by now, since adding them to its layout reparented
    // them.
    Bind();
}

} // namespace kv
