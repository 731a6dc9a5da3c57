/*
 * Stacks two arrow buttons of 16 by 10 pixels without margins or spacing, so that they exactly
 * fill the fixed 16 by 20 widget.
 */
#include "platform/qtview/spin_arrows_view.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, layout](Qt::ArrowType arrow) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        // A held arrow emits clicked again and again, one step for each repeat.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 10);
        layout->addWidget(b);
        return b;
    };
    up_ = make(Qt::UpArrow);
    down_ = make(Qt::DownArrow);
    setFixedSize(16, 20);
}

} // namespace kv
