// A key or a mouse button held down is one action of the person. When a modal window (a
// message box, a dialog) comes up while one is held, the hold ends there: a held arrow
// stops repeating instead of pressing again through the box's own event loop, and a key
// held since repeats nowhere (it neither answers the box nor goes on typing once the box
// is closed) until it is pressed again; so does a key held while its window lost the
// keyboard to another window or program. A held key is known by the keyboard's key and the
// window it went down in: a new press of it, wherever its release went, is a new hold.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace kv {

/// Installed on the application, it watches every event of the program's windows.
class HeldInput : public QObject {
public:
    /// Watches `app`'s events; `app` owns the filter.
    explicit HeldInput(QObject* app);

    /// One hand-over of an event by the application, alive while the event goes to its
    /// receiver and, for a key the receiver does not take, on to the receiver's parents.
    /// A press met again within the same hand-over is the press it was; the next press of
    /// the key, whatever its event object, is a new one. Without hand-overs every press is
    /// a new one.
    class Delivery {
    public:
        Delivery(HeldInput* held, const QEvent* event);
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        QPointer<HeldInput> held_;
        std::size_t depth_ = 0;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key of the keyboard: its key, and its scan code where the keyboard tells one.
    using KeyId = std::pair<int, unsigned>;
    struct Press {
        /// where the key went down; null once a modal came up or the window lost the keyboard
        QPointer<QWidget> window;
    };
    // Each key now down.
    std::map<KeyId, Press> pressed_;
    // For each key press being handed over, outermost first: whether a widget met it yet.
    std::vector<bool> deliveries_;
};

} // namespace kv
