// The widget builders shared by the strategy screen's pages.
#include "ui/strategy_screen/frm_tab_widgets_view.h"

#include "platform/qtview/spin_arrows_view.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

namespace kv {

// The box has no parent yet; the layout it is added to gives it one, as with the other builders
// here.
QLineEdit* MakeBox(const QString& key, int chars) {
    auto* e = new QLineEdit;
    e->setObjectName(key);
    if (chars > 0) {
        QFontMetrics fm(e->font());
        // Room for `chars` zeros in the box's font plus 12 pixels: with a 7-pixel zero,
        // NumberWidth gives 6 * 7 + 12 = 54. The width is fixed now, so a later font change does
        // not adjust it.
        e->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    }
    return e;
}

QLabel* MakeLabel(const QString& key) {
    auto* l = new QLabel;
    l->setObjectName(key);
    return l;
}

QCheckBox* MakeCheck(const QString& key) {
    auto* c = new QCheckBox;
    c->setObjectName(key);
    return c;
}

QRadioButton* MakeOption(const QString& key) {
    auto* r = new QRadioButton;
    r->setObjectName(key);
    // The model keeps each group exclusive; Qt's own auto-exclusivity would fight it.
    r->setAutoExclusive(false);
    return r;
}

SpinArrows* MakeSpin(const QString& key) {
    auto* s = new SpinArrows;
    s->setObjectName(key);
    return s;
}

QGroupBox* MakeFrame(const QString& key) {
    auto* g = new QGroupBox;
    g->setObjectName(key);
    return g;
}

// It gets no object name, since it stands for no control of the model.
QGroupBox* MakeGroup() {
    return new QGroupBox;
}

// Key("chkAdj", 2) gives "chkAdj(2)", the form in which an element of a control array is named.
QString Key(const char* name, int i) {
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

QWidget* BoxWithSpin(QLineEdit* box, SpinArrows* spin) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(box);
    h->addWidget(spin);
    // The stretch takes the spare width of a wide cell, keeping the spin button against its box.
    h->addStretch(1);
    return w;
}

void AddField(QGridLayout* grid, int row, int col, const QString& label, const QString& box,
              const QString& spin, int chars) {
    grid->addWidget(MakeLabel(label), row, col);
    grid->addWidget(MakeBox(box, chars), row, col + 1, Qt::AlignLeft);
    // Without a spin key, column col + 2 stays empty in this row.
    if (!spin.isEmpty()) grid->addWidget(MakeSpin(spin), row, col + 2, Qt::AlignLeft);
}

QWidget* Scrolled(QWidget* page) {
    auto* s = new QScrollArea;
    s->setWidget(page);
    // The page grows with the tab, and scroll bars appear only once the tab is smaller than the
    // page's minimum size.
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    return s;
}

} // namespace kv
