// The "Funds/Index", "Strategy", "Output Files" and grid pages of the strategy screen.
#include "ui/strategy_screen/frm_tab_widgets_view.h"

#include "platform/qtview/spin_arrows_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

QListWidget* MakeFundList(const QString& key, bool extended) {
    auto* l = new QListWidget;
    l->setObjectName(key);
    // The lists line up symbols and names in columns.
    QFont f(QStringLiteral("Courier New"));
    // The hint makes Qt choose another fixed-width family where Courier New is not installed; a
    // proportional one would break the columns.
    f.setStyleHint(QFont::Monospace);
    // The size is fractional, so it needs the floating-point setter; the plain one takes whole
    // points.
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    // Extended selection lets the person pick several entries with Shift or Ctrl; the other mode
    // holds a single one.
    l->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
    return l;
}

// Option buttons of one model frame, one under the other.
QGroupBox* OptionFrame(const QString& frame, const char* name, int count) {
    // Qt makes radio buttons that share a parent exclusive of one another, so each set of choices
    // needs a frame of its own. The layout must stay a QVBoxLayout, because BuildStrategyPage
    // casts it back to that type to add a row.
    QGroupBox* g = MakeFrame(frame);
    auto* v = new QVBoxLayout(g);
    for (int i = 0; i < count; ++i) v->addWidget(MakeOption(Key(name, i)));
    return g;
}

// Every cell of the grids is centred, headings and data alike.
class CentredDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills the option from the model, alignment included, so the centring has
        // to follow it or a model's own alignment would replace it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

} // namespace

// Two lists side by side take the height, with a row of small frames below. The widgets are made
// without a parent and receive one through the layouts, so the page owns them. The page itself is
// returned without a parent, and the caller has to place it in one or delete it.
QWidget* BuildFundsIndexPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* lists = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(MakeLabel(QStringLiteral("lblNames")));
    names->addWidget(MakeBox(QStringLiteral("txtNames"), 12));
    // The stretch of 1 gives the list the spare height, while the label and the entry box above it
    // keep theirs.
    names->addWidget(MakeFundList(QStringLiteral("lstNames"), true), 1);
    auto* index = new QVBoxLayout;
    index->addWidget(MakeLabel(QStringLiteral("lblIndex")));
    index->addWidget(MakeBox(QStringLiteral("txtIndex"), 12));
    index->addWidget(MakeFundList(QStringLiteral("lstIndex"), false), 1);
    // Spare width is shared 3 to 2, so the fund names get about 60 percent of it and the index
    // list 40.
    lists->addLayout(names, 3);
    lists->addLayout(index, 2);
    v->addLayout(lists, 1);

    auto* below = new QHBoxLayout;
    QGroupBox* beta = MakeFrame(QStringLiteral("fraBetaCorr"));
    auto* bg = new QGridLayout(beta);
    // The empty argument stands in the spin button's place so that the width can follow it.
    AddField(bg, 0, 0, QStringLiteral("lblStratIndex"), QStringLiteral("txtStratIndex"), {},
             SymbolWidth);
    AddField(bg, 1, 0, QStringLiteral("lblStratPeriod"), QStringLiteral("txtStratPeriod"));
    // Column 3 is the first one clear of a field, which may take three columns: label, box and
    // spin button.
    bg->addWidget(MakeOption(QStringLiteral("optMinBetaCorr(0)")), 0, 3);
    bg->addWidget(MakeOption(QStringLiteral("optMinBetaCorr(1)")), 1, 3);
    below->addWidget(beta);

    QGroupBox* corr = MakeFrame(QStringLiteral("fraCorr"));
    auto* cg = new QGridLayout(corr);
    cg->addWidget(MakeCheck(QStringLiteral("chkCorr")), 0, 0, 1, 3);
    AddField(cg, 1, 0, QStringLiteral("lblMaxCorr"), QStringLiteral("txtMaxCorr"),
             QStringLiteral("spnMaxCorr"));
    AddField(cg, 2, 0, QStringLiteral("lblCorrPeriod"), QStringLiteral("txtCorrPeriod"),
             QStringLiteral("spnCorrPeriod"));
    below->addWidget(corr);

    QGroupBox* mmkt = MakeGroup();
    auto* mg = new QGridLayout(mmkt);
    AddField(mg, 0, 0, QStringLiteral("lblMmktminhold"), QStringLiteral("txtMmktminhold"),
             QStringLiteral("spnMmktminhold"));
    mg->addWidget(MakeCheck(QStringLiteral("chkExclude")), 1, 0, 1, 3);
    below->addWidget(mmkt);

    // Hidden for good: the applied strategy decides families or individual funds.
    below->addWidget(OptionFrame(QStringLiteral("frmSelect"), "optSelect", 2));
    // The stretch takes the spare width, so the frames stay together at the left.
    below->addStretch(1);
    v->addLayout(below);
    return page;
}

// Built as a heading line and three rows: periods and dates, then holdings, slopes, trading days
// and options, then index adjustment and signal files. Widgets get their object names here but no
// captions or values, and the strategy list is created empty. Ownership works as on the funds
// page: the layouts hand the widgets to the page, which is returned without a parent.
QWidget* BuildStrategyPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(QStringLiteral("lblStrategy")));
    auto* cbo = new QComboBox;
    cbo->setObjectName(QStringLiteral("cboStrategy"));
    // With the policy on the next line, the width hint comes from these 36 characters and not from
    // the longest entry, so a long strategy name does not widen the page.
    cbo->setMinimumContentsLength(36);
    cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    top->addWidget(cbo);
    top->addSpacing(16);
    top->addWidget(MakeCheck(QStringLiteral("chkBuysel")));
    top->addStretch(1);
    v->addLayout(top);

    // Look-back periods. The pairwise-strength ranges share the cells of the buy and sell
    // ranges and are laid first, so the buy and sell widgets sit on top while shown.
    QGroupBox* periods = MakeGroup();
    auto* pg = new QGridLayout(periods);
    // Indexed by range, field and part: the first index is the grid row, the second picks minimum,
    // maximum or delta, and the third picks label, box or spin button.
    const char* ts[2][3][3] = {{{"lblMinTS1", "txtMinTS1", "spnMinTS1"},
                                {"lblMaxTS1", "txtMaxTS1", "spnMaxTS1"},
                                {"lblDeltaTS1", "txtDeltaTS1", "spnDeltaTS1"}},
                               {{"lblMinTS2", "txtMinTS2", "spnMinTS2"},
                                {"lblMaxTS2", "txtMaxTS2", "spnMaxTS2"},
                                {"lblDeltaTS2", "txtDeltaTS2", "spnDeltaTS2"}}};
    const char* bs[2][3][3] = {{{"lblBuymin", "txtBuymin", "spnBuymin"},
                                {"lblBuymax", "txtBuymax", "spnBuymax"},
                                {"lblBuyDelta", "txtBuyDelta", "spnBuyDelta"}},
                               {{"lblSelmin", "txtSelmin", "spnSelmin"},
                                {"lblSelmax", "txtSelmax", "spnSelmax"},
                                {"lblSelDelta", "txtSelDelta", "spnSelDelta"}}};
    // Each field takes three columns, hence c * 3. For r = 1 and c = 2 the second table puts
    // lblSelDelta in row 1, column 6, with its box and spin button in columns 7 and 8. The order
    // of the two tables in this list decides which widgets are laid first.
    for (auto* set : {ts, bs})
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                AddField(pg, r, c * 3, QString::fromLatin1(set[r][c][0]),
                         QString::fromLatin1(set[r][c][1]), QString::fromLatin1(set[r][c][2]));
    // Object names are case-sensitive in Qt, and the capitals of this spin button differ from
    // those of its box. Keep such spellings as they are, here and in the tables.
    AddField(pg, 2, 0, QStringLiteral("lblSMAPeriod"), QStringLiteral("txtSMAPeriod"),
             QStringLiteral("spnSMAperiod"));
    // The alpha index stands where the smoothing period stands.
    pg->addWidget(MakeBox(QStringLiteral("txtAlphaIndex"), SymbolWidth), 2, 1, Qt::AlignLeft);
    // Three fields of three columns fill columns 0 to 8. Column 9 is empty and takes the spare
    // width, so the fields stay packed at the left.
    pg->setColumnStretch(9, 1);

    QGroupBox* dates = MakeGroup();
    auto* dg = new QGridLayout(dates);
    AddField(dg, 0, 0, QStringLiteral("lblDayone"), QStringLiteral("txtDayone"),
             QStringLiteral("spnDayone"), DateWidth);
    AddField(dg, 1, 0, QStringLiteral("lblDayend"), QStringLiteral("txtDayend"),
             QStringLiteral("spnDayend"), DateWidth);
    // The day-index boxes go in column 3, past the label, box and spin button of their date, each
    // in the row of the date it belongs to.
    dg->addWidget(MakeBox(QStringLiteral("txtDayone2")), 0, 3);
    dg->addWidget(MakeBox(QStringLiteral("TxtDayend2")), 1, 3);
    dg->setColumnStretch(4, 1);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(periods, 3);
    row1->addWidget(dates, 1);
    v->addLayout(row1);

    // Holdings and trading.
    QGroupBox* holdings = MakeGroup();
    auto* hg = new QGridLayout(holdings);
    AddField(hg, 0, 0, QStringLiteral("lblMany"), QStringLiteral("txtMany"),
             QStringLiteral("spnMany"));
    AddField(hg, 1, 0, QStringLiteral("lblTopholdpcent"), QStringLiteral("txtTopholdpcent"));
    AddField(hg, 2, 0, QStringLiteral("lblDelay"), QStringLiteral("txtDelay"),
             QStringLiteral("spnDelay"));
    AddField(hg, 3, 0, QStringLiteral("lblMinhold"), QStringLiteral("txtMinhold"));
    AddField(hg, 4, 0, QStringLiteral("lblUMinHold"), QStringLiteral("txtUMinHold"));
    AddField(hg, 5, 0, QStringLiteral("lblShortsaleloss"), QStringLiteral("txtShortsaleloss"));
    // The fields use rows 0 to 5; the empty row 6 takes the spare height and keeps them together
    // at the top. A field added below has to move this stretch down.
    hg->setRowStretch(6, 1);

    auto* slopes = new QVBoxLayout;
    slopes->addWidget(OptionFrame(QStringLiteral("fraBuySlope"), "optBuySlope", 3));
    slopes->addWidget(OptionFrame(QStringLiteral("fraSellSlope"), "optSellSlope", 3));
    slopes->addStretch(1);

    QGroupBox* trading = OptionFrame(QStringLiteral("fraTradingDays"), "optTradingDays", 3);
    auto* days = new QHBoxLayout;
    days->addWidget(MakeLabel(QStringLiteral("lblTradingDays")));
    days->addWidget(MakeBox(QStringLiteral("txtTradingDays")));
    days->addStretch(1);
    // The cast is not checked at run time and relies on OptionFrame having installed a
    // QVBoxLayout. The row with the Days box is thereby placed under the three options, inside
    // their frame.
    static_cast<QVBoxLayout*>(trading->layout())->addLayout(days);

    QGroupBox* options = MakeGroup();
    auto* og = new QGridLayout(options);
    // Column 0 is left free in the heading row because the check boxes stand in it below.
    og->addWidget(MakeLabel(QStringLiteral("lblBandPeriod")), 0, 1);
    og->addWidget(MakeLabel(QStringLiteral("lblBandStdDev")), 0, 2);
    og->addWidget(MakeLabel(QStringLiteral("lblBandMin")), 0, 3);
    const char* bands[2][4] = {{"chkBO", "txtBOperiod", "txtBOstddev", "txtBOmin"},
                               {"chkBat", "txtBatPeriod", "txtBatstddev", "txtBatmin"}};
    // Part 0 of each entry is the check box and parts 1 to 3 are its boxes, so c serves as both
    // table index and grid column. The rows start at 1, under the headings: for r = 1 and c = 2,
    // txtBatstddev lands in row 2, column 2, below lblBandStdDev.
    for (int r = 0; r < 2; ++r) {
        og->addWidget(MakeCheck(QString::fromLatin1(bands[r][0])), r + 1, 0);
        for (int c = 1; c < 4; ++c)
            og->addWidget(MakeBox(QString::fromLatin1(bands[r][c])), r + 1, c);
    }
    og->addWidget(MakeCheck(QStringLiteral("chkBRats")), 3, 0, 1, 4);
    og->addWidget(MakeCheck(QStringLiteral("chkRATS")), 4, 0, 1, 4);
    // This check box stays in one column, unlike its neighbours that span four, because its value
    // box needs column 1.
    og->addWidget(MakeCheck(QStringLiteral("chkTrend")), 5, 0);
    og->addWidget(MakeBox(QStringLiteral("txtTrend")), 5, 1);
    og->addWidget(MakeCheck(QStringLiteral("chkShorttrading")), 6, 0, 1, 4);
    og->addWidget(MakeCheck(QStringLiteral("chkLogTL")), 7, 0, 1, 4);
    og->addWidget(MakeCheck(QStringLiteral("chkUseDravenhold")), 8, 0, 1, 4);
    og->setColumnStretch(4, 1);
    og->setRowStretch(9, 1);

    // The extra column with a stretch below lets the frame keep its own height; placed straight in
    // the row, it would be drawn out to the tallest neighbour. The slope frames are held the same
    // way.
    auto* tradingCol = new QVBoxLayout;
    tradingCol->addWidget(trading);
    tradingCol->addStretch(1);

    auto* row2 = new QHBoxLayout;
    row2->addWidget(holdings);
    row2->addLayout(slopes);
    row2->addLayout(tradingCol);
    row2->addWidget(options, 1);
    v->addLayout(row2);

    // Adjust by index and the signal files.
    QGroupBox* adjust = MakeFrame(QStringLiteral("fraAdjust"));
    auto* ag = new QGridLayout(adjust);
    ag->addWidget(MakeCheck(QStringLiteral("chkAdjust")), 0, 0, 1, 6);
    // Each row holds three pairs of label and box for one index set. The spellings vary between
    // the sets and have to be kept exactly.
    const char* sets[3][6] = {{"lblAdjustIndex", "txtAdjustIndex", "lblAdjustPct", "txtAdjustPct",
                               "lblAdjustDays", "txtAdjustDays"},
                              {"lblAdjustIndex2", "txtAdjustIndex2", "lblAdjustPct2",
                               "txtAdjustPct2", "lblAdjustdays2", "txtAdjustdays2"},
                              {"lblAdjustIndex3", "txtAdjustIndex3", "lblAdjustpct3",
                               "txtAdjustpct3", "lblAdjustdays3", "txtAdjustdays3"}};
    // These fields have no spin button, so they step by two columns; adding one would run into the
    // next label. For r = 2 and c = 1, lblAdjustpct3 goes to row 3, column 2, and its box to
    // column 3. Row 0 belongs to the check box.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            AddField(ag, r + 1, c * 2, QString::fromLatin1(sets[r][c * 2]),
                     QString::fromLatin1(sets[r][c * 2 + 1]), {},
                     c == 0 ? SymbolWidth : NumberWidth);
    ag->setColumnStretch(6, 1);

    QGroupBox* signal = MakeFrame(QStringLiteral("fraSignal"));
    auto* sg = new QGridLayout(signal);
    sg->addWidget(MakeCheck(QStringLiteral("chkUseSigFile")), 0, 0);
    // The file name boxes span columns 1 to 3, and column 3 carries the stretch, so they can widen
    // while the market risk field keeps its size.
    sg->addWidget(MakeBox(QStringLiteral("txtSigfile"), WideWidth), 0, 1, 1, 3);
    sg->addWidget(MakeCheck(QStringLiteral("chkBalanceFunds")), 1, 0);
    AddField(sg, 2, 0, QStringLiteral("lblMarketRisk"), QStringLiteral("txtMarketRisk"),
             QStringLiteral("spnMarketRisk"));
    sg->addWidget(MakeCheck(QStringLiteral("chkUseTradeSig")), 3, 0);
    sg->addWidget(MakeBox(QStringLiteral("txtUseTradesig"), WideWidth), 3, 1, 1, 3);
    sg->setColumnStretch(3, 1);
    sg->setRowStretch(4, 1);

    auto* row3 = new QHBoxLayout;
    row3->addWidget(adjust, 1);
    row3->addWidget(signal, 1);
    v->addLayout(row3);
    // Takes the spare height, so the rows stay at the top when the window grows.
    v->addStretch(1);
    return page;
}

// Column 0 holds the button, check box or label that belongs to each line, and the box starts in
// column 1. Wide boxes also span column 2, which carries the stretch and so lets them grow with
// the page. The page is returned without a parent, as the others are.
QWidget* BuildOutputFilesPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    QGroupBox* files = MakeGroup();
    auto* g = new QGridLayout(files);
    auto* summary = new QPushButton;
    summary->setObjectName(QStringLiteral("cmdSummary"));
    g->addWidget(summary, 0, 0, Qt::AlignLeft);
    g->addWidget(MakeBox(QStringLiteral("txtSummaryFile"), WideWidth), 0, 1, 1, 2);
    g->addWidget(MakeCheck(QStringLiteral("chkPrintDetail")), 1, 0);
    g->addWidget(MakeBox(QStringLiteral("txtPrintdetail"), WideWidth), 1, 1, 1, 2);
    g->addWidget(MakeCheck(QStringLiteral("chkMakeSig")), 2, 0);
    g->addWidget(MakeBox(QStringLiteral("txtMakeSig"), WideWidth), 2, 1, 1, 2);
    g->addWidget(MakeLabel(QStringLiteral("lblMakeSigDesc")), 3, 0, Qt::AlignRight);
    g->addWidget(MakeBox(QStringLiteral("txtMakeSigDesc"), WideWidth), 3, 1, 1, 2);
    g->addWidget(MakeCheck(QStringLiteral("chkMakeFNU")), 4, 0);
    g->addWidget(MakeBox(QStringLiteral("txtFnufile"), WideWidth), 4, 1, 1, 2);
    g->addWidget(MakeLabel(QStringLiteral("lblFnutitle")), 5, 0, Qt::AlignRight);
    // Without a span and with left alignment, this box keeps its own width instead of filling the
    // cell; the symbol box below is laid the same way.
    g->addWidget(MakeBox(QStringLiteral("txtFnutitle"), 42), 5, 1, Qt::AlignLeft);
    g->addWidget(MakeLabel(QStringLiteral("lblFnuSymbol")), 6, 0, Qt::AlignRight);
    g->addWidget(MakeBox(QStringLiteral("txtFnuSymbol"), SymbolWidth), 6, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    v->addWidget(files);
    v->addStretch(1);
    return page;
}

// Serves more than one grid: the key becomes the table's object name, so each page needs a
// different one. The table gets no model here and has to be given one before it shows anything.
QWidget* BuildGridPage(const QString& gridKey, bool withCancel) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* grid = new QTableView;
    grid->setObjectName(gridKey);
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    grid->setItemDelegate(new CentredDelegate(grid));
    // The column widths are the design's; a small font keeps the headings readable in them.
    QFont f = grid->font();
    f.setPointSizeF(7.5);
    grid->setFont(f);
    // Without elision a text too long for its cell is not shortened with dots, which could make a
    // cut number look like another entry.
    grid->setTextElideMode(Qt::ElideNone);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->addWidget(grid, 1);
    // The label and button exist only on a page that asks for them, so a search for cmdCancel on
    // another grid page finds nothing. The row has no stretch, which leaves the spare height to
    // the grid.
    if (withCancel) {
        auto* h = new QHBoxLayout;
        h->addWidget(MakeLabel(QStringLiteral("lblCancel")));
        auto* cancel = new QPushButton;
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        h->addWidget(cancel);
        h->addStretch(1);
        v->addLayout(h);
    }
    return page;
}

} // namespace kv
