/*
 * Builds Qt widgets from a control key and a kind, and lays them out in grid rows. AddRow asks
 * Make for each keyed cell, and AdjustRows combines Group with AddRow into a block of headings and
 * two rows. Widgets start without a parent and gain one through the grid's layout.
 */
#include "optimizer/settings/opt_screen_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace kv::optview {

namespace {

// Fixes the width at `chars` zeros in the box's font plus 12 pixels, so 6 gives the width of
// "000000" plus 12. Zero leaves the width free. The text length is not limited.
QLineEdit* BoxOf(const std::string& key, int chars) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromStdString(key));
    if (chars > 0) {
        QFontMetrics fm(e->font());
        e->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    }
    return e;
}

} // namespace

std::string Elem(const char* name, int i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}

QWidget* Make(const std::string& key, W kind) {
    const QString name = QString::fromStdString(key);
    QWidget* w = nullptr;
    switch (kind) {
    case W::Box:
        return BoxOf(key, 6);
    case W::Symbol:
        return BoxOf(key, 7);
    case W::Date:
        return BoxOf(key, 10);
    case W::Wide:
        return BoxOf(key, 0);
    case W::Hidden: {
        QLineEdit* e = BoxOf(key, 4);
        // An explicit hide keeps the box hidden when its parent is shown later.
        e->setVisible(false);
        return e;
    }
    case W::Label:
        w = new QLabel;
        break;
    case W::Check:
        w = new QCheckBox;
        break;
    case W::Option: {
        auto* r = new QRadioButton;
        // The model keeps each group exclusive; Qt's own auto-exclusivity would fight it.
        r->setAutoExclusive(false);
        w = r;
        break;
    }
    case W::Browse: {
        auto* b = new QToolButton;
        b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
        w = b;
        break;
    }
    }
    // The box kinds returned above, already named by BoxOf. A new kind needs a case, since `w`
    // starts null.
    w->setObjectName(name);
    return w;
}

void AddRow(QGridLayout* grid, int row, const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
        // An empty key leaves its column blank; the other cells keep theirs, as columns are
        // explicit.
        if (c.key.empty()) continue;
        grid->addWidget(Make(c.key, c.kind), row, c.col, 1, c.span, Qt::AlignLeft);
    }
}

// Constructing the grid with the box installs it as the box's layout, so widgets added through
// `*grid` become the box's children.
QGroupBox* Frame(const std::string& key, QGridLayout** grid) {
    auto* g = new QGroupBox;
    g->setObjectName(QString::fromStdString(key));
    *grid = new QGridLayout(g);
    return g;
}

QGroupBox* Group(QGridLayout** grid) {
    auto* g = new QGroupBox;
    *grid = new QGridLayout(g);
    return g;
}

QGroupBox* AdjustRows(const char* const (&labels)[2], const char* const (&choices)[2],
                      QGridLayout** grid) {
    QGroupBox* box = Group(grid);
    QGridLayout* g = *grid;
    // The two-column headings sit over their minimum and maximum boxes: 5 covers columns 5 and 6,
    // 7 covers 7 and 8.
    AddRow(g, 0,
           {{4, "lblAdjIndex", W::Label},
            {5, "lblAdjFac", W::Label, 2},
            {7, "lblAdjDays", W::Label, 2}});
    for (int i = 0; i <= 1; ++i) {
        AddRow(g, i + 1,
               {{0, labels[i], W::Label},
                {1, Elem(choices[i], 0), W::Option},
                {2, Elem(choices[i], 1), W::Option},
                {3, Elem(choices[i], 2), W::Option},
                {4, Elem("txtAdjIndex", i), W::Symbol},
                {5, Elem("txtAdjFacMin", i), W::Box},
                {6, Elem("txtAdjFacMax", i), W::Box},
                {7, Elem("txtAdjDaysMin", i), W::Box},
                {8, Elem("txtAdjDaysMax", i), W::Box}});
    }
    // Column 9 holds nothing here and takes the spare width, keeping columns 0 to 8 together.
    g->setColumnStretch(9, 1);
    return box;
}

} // namespace kv::optview
