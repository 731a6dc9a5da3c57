// The spin button's widget: two small arrow buttons, one above the other, that never take
// the focus (so a box's LostFocus does not run when an arrow is pressed).
#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace kv {

/// Up and down arrows; pressing and holding repeats.
class SpinArrows : public QWidget {
public:
    /// Arrows as a child of `parent`.
    explicit SpinArrows(QWidget* parent = nullptr);
    /// The up arrow.
    QToolButton* Up() const { return up_; }
    /// The down arrow.
    QToolButton* Down() const { return down_; }

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace kv
