// TabStrip <-> QTabWidget.
#include "platform/qtview/bind_view.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace kv {

namespace {

void ShowTabs(const TabStrip& c, QTabWidget* w) {
    // Qt moves the current tab off a tab being disabled or hidden; the model keeps it, and
    // no Click runs: put the model's tab back with signals blocked.
    // Only the tab widget's own signal is held back: the bar's signal turns the page.
    QSignalBlocker block(w);
    for (int i = 0; i < c.Tabs() && i < w->count(); ++i) {
        if (!c.TabCaption(i).empty()) w->setTabText(i, QString::fromStdString(c.TabCaption(i)));
        w->setTabEnabled(i, c.TabEnabled(i));
        w->setTabVisible(i, c.TabVisible(i));
    }
    if (c.Tab() < w->count()) w->setCurrentIndex(c.Tab());
}

} // namespace

bool BindTabStrip(TabStrip& c, QObject* o, QObject* context) {
    auto* w = qobject_cast<QTabWidget*>(o);
    if (!w) return false;
    if (c.Tabs() < w->count()) c.SetTabs(w->count());
    Listen(c, w, [&c](QTabWidget* tabs) { ShowTabs(c, tabs); });
    QObject::connect(w, &QTabWidget::currentChanged, context, [&c, w](int i) {
        if (i >= 0 && i < c.Tabs()) c.PersonChoose(i);
        if (w->currentIndex() != c.Tab()) ShowTabs(c, w);
    });
    return true;
}

} // namespace kv
