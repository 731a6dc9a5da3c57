// The "Stop Loss" and "Buy Filters" pages: one frame per stop or buy-filter slot.
#include "ui/strategy_screen/frm_tab_widgets_view.h"

#include "forms/frm_tab/frm_tab_design.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

// Width of a stop's or filter's number box: its values ("9999", ".0001") take five
// characters, and two frames of four boxes abreast must fit a 1024-pixel screen.
constexpr int SlotNumberWidth = 5;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The boxes of an adjustment: index, factor and EMA days, each with its label.
QHBoxLayout* AdjustmentBoxes(int k) {
    auto* h = new QHBoxLayout;
    h->addWidget(MakeLabel(Key("lblAdjIndex", k)));
    h->addWidget(MakeBox(Key("txtAdjIndex", k), SymbolWidth));
    h->addWidget(MakeLabel(Key("lblAdjFac", k)));
    h->addWidget(MakeBox(Key("txtAdjFac", k), SlotNumberWidth));
    h->addWidget(MakeLabel(Key("lblAdjDays", k)));
    h->addWidget(MakeBox(Key("txtAdjDays", k), SlotNumberWidth));
    h->addStretch(1);
    return h;
}

// The adjustment that goes with a sell stop: its switch, then its boxes.
void AddAdjustment(QGridLayout* g, int row, int k, int span) {
    g->addWidget(MakeCheck(Key("chkAdj", k)), row, 0);
    g->addLayout(AdjustmentBoxes(k), row, 1, 1, span);
}

// Width of the first column of every stop frame, so the ten frames line up.
int StopCaptionWidth() {
    QCheckBox probe(QStringLiteral("Exponential Moving Avg"));
    return probe.sizeHint().width() + 8;
}

// A sell stop. Row 0: the first-range switch, the first range's from and to, the
// second-range switch, the second range's from and to. Below, one row per parameter: its
// label, element 0 under the first range and element 1 under the second.
QGroupBox* SellStopFrame(const SlotDesign& s) {
    QGroupBox* f = MakeGroup();
    auto* g = new QGridLayout(f);
    const QString days = Q(s.dayBoxes);
    g->addWidget(MakeCheck(Key("chkStopLoss", s.slot)), 0, 0);
    const auto dayBox = [&](int e) {
        return MakeBox(Key(days.toLatin1().constData(), e), SlotNumberWidth);
    };
    g->addWidget(dayBox(0), 0, 1);
    g->addWidget(dayBox(1), 0, 3);
    g->addWidget(MakeCheck(Key("chkStopLoss2", s.slot)), 0, 4, Qt::AlignRight);
    g->addWidget(dayBox(2), 0, 5);
    g->addWidget(dayBox(3), 0, 7);
    if (s.slot == 0) {
        g->addWidget(MakeLabel(Key("lblSL1to", 0)), 0, 2);
        g->addWidget(MakeLabel(Key("lblSL1to", 1)), 0, 6);
    }
    int row = 1;
    for (const SlotParameter& p : s.params) {
        g->addWidget(MakeLabel(Q(p.label)), row, 0, Qt::AlignRight);
        for (int e : p.elements)
            g->addWidget(MakeBox(Key(p.box.c_str(), e), SlotNumberWidth), row, e == 0 ? 1 : 5);
        ++row;
    }
    if (s.adjustment >= 0) AddAdjustment(g, row, s.adjustment, 7);
    g->setColumnMinimumWidth(0, StopCaptionWidth());
    g->setColumnMinimumWidth(2, 16);
    g->setColumnMinimumWidth(6, 16);
    g->setHorizontalSpacing(4);
    g->setColumnStretch(8, 1);
    return f;
}

// A buy filter: its switch, then each parameter with its label.
QGroupBox* BuyFilterFrame(const SlotDesign& s) {
    QGroupBox* f = MakeGroup();
    auto* g = new QGridLayout(f);
    g->addWidget(MakeCheck(Key("chkStopLoss", s.slot)), 0, 0, 1, 3);
    int row = 1;
    for (const SlotParameter& p : s.params) {
        g->addWidget(MakeLabel(Q(p.label)), row, 0, Qt::AlignRight);
        const QString key = p.elements.empty() ? Q(p.box) : Key(p.box.c_str(), p.elements[0]);
        g->addWidget(MakeBox(key), row, 1, Qt::AlignLeft);
        ++row;
    }
    if (s.slot == 13) {
        g->addWidget(MakeOption(QStringLiteral("optBetaBuyCorr(0)")), row++, 1, 1, 2);
        g->addWidget(MakeOption(QStringLiteral("optBetaBuyCorr(1)")), row++, 1, 1, 2);
    }
    if (s.adjustment >= 0) {
        g->addWidget(MakeCheck(Key("chkAdj", s.adjustment)), row++, 0, 1, 3);
        g->addLayout(AdjustmentBoxes(s.adjustment), row++, 0, 1, 3);
    }
    g->setColumnStretch(2, 1);
    g->setRowStretch(row, 1);
    return f;
}

const SlotDesign& Slot(int n) {
    return FrmTabSlots()[static_cast<std::size_t>(n)];
}

} // namespace

QWidget* BuildStopLossPage() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    for (std::size_t i = 0; i < StopLossTabOrder.size(); ++i) {
        const int col = static_cast<int>(i / 5), row = static_cast<int>(i % 5);
        g->addWidget(SellStopFrame(Slot(StopLossTabOrder[i])), row, col);
    }
    g->setRowStretch(5, 1);
    return page;
}

QWidget* BuildBuyFiltersPage() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    for (std::size_t i = 0; i < BuyFiltersTabOrder.size(); ++i) {
        const int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
        g->addWidget(BuyFilterFrame(Slot(BuyFiltersTabOrder[i])), row, col);
    }
    for (int col = 0; col < 3; ++col) g->setColumnStretch(col, 1);

    QGroupBox* combine = MakeFrame(QStringLiteral("fraCombine"));
    auto* c = new QGridLayout(combine);
    c->addWidget(MakeLabel(QStringLiteral("lblSysName")), 0, 1);
    c->addWidget(MakeLabel(QStringLiteral("lblSysWeight")), 0, 2);
    const char* systems[2][3] = {{"chkSys1", "txtSys1Name", "txtSys1Weight"},
                                 {"chkSys2", "txtSys2Name", "txtSys2Weight"}};
    for (int r = 0; r < 2; ++r) {
        c->addWidget(MakeCheck(QString::fromLatin1(systems[r][0])), r + 1, 0);
        c->addWidget(MakeBox(QString::fromLatin1(systems[r][1]), SymbolWidth), r + 1, 1);
        c->addWidget(MakeBox(QString::fromLatin1(systems[r][2])), r + 1, 2);
    }
    c->setColumnStretch(3, 1);
    c->setRowStretch(3, 1);
    g->addWidget(combine, 2, 2);
    g->setRowStretch(3, 1);
    return page;
}

} // namespace kv
