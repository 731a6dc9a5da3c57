// A list line made current by code (the search boxes above the fund lists) scrolls into
// sight, as the person needs to see which fund the search found.
#include "platform/controls/controls.h"
#include "platform/qtview/form_view.h"
#include "qt_app.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace kv {
namespace {

struct ListForm : Form {
    ListForm() : Form("frmList") {}
    ListBox lstIndex{this, "lstIndex"};
};

TEST(ListScrollsToCurrent, ALineMadeCurrentByCodeComesIntoSight) {
    test::App();
    ListForm form;
    QWidget root;
    root.setObjectName("frmList");
    new QVBoxLayout(&root);
    auto* lst = new QListWidget(&root);
    lst->setObjectName("lstIndex");
    root.layout()->addWidget(lst);
    FormView view(form, &root);
    root.resize(300, 200);
    root.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 200; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "F%03d", i);
        form.lstIndex.AddItem(line);
    }
    QCoreApplication::processEvents();
    form.lstIndex.SetListIndex(150);
    QCoreApplication::processEvents();
    const QRect line = lst->visualItemRect(lst->item(150));
    EXPECT_TRUE(lst->viewport()->rect().contains(line)) << "line 150 is off screen";
    form.lstIndex.SetListIndex(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lst->viewport()->rect().contains(lst->visualItemRect(lst->item(3))));
}

} // namespace
} // namespace kv
