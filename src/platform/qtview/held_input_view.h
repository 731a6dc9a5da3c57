// A key or a mouse button held down is one action of the person. When a modal window (a
// message box, a dialog) comes up while one is held, the hold ends there: a held arrow
// stops repeating instead of pressing again through the box's own event loop, and a key
// held since repeats nowhere (it neither answers the box nor goes on typing once the box
// is closed) until it is pressed again.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>

class QWidget;

namespace kv {

/// Installed on the application, it watches every event of the program's windows.
class HeldInput : public QObject {
public:
    /// Watches `app`'s events; `app` owns the filter.
    explicit HeldInput(QObject* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press {
        QPointer<QWidget> window; ///< where the key went down; null once a modal came up
        const QEvent* event;      ///< the press, met again as it goes on to the parents
    };
    // Each key now down.
    std::map<int, Press> pressed_;
};

} // namespace kv
