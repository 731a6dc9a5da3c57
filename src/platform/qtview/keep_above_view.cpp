#include "platform/qtview/keep_above_view.h"

#include <QWidget>
#include <QWindow>

namespace kv {

void KeepAboveParent(QWidget* window) {
    QWidget* parent = window ? window->parentWidget() : nullptr;
    if (!parent) return;
    // X window managers hear of the owner only from dialog-type windows: a plain window
    // becomes one, keeping its frame's buttons.
    const Qt::WindowFlags flags = window->windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window) {
        const bool visible = window->isVisible();
        window->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
        if (visible) window->show();
    }
    window->winId();
    parent->window()->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(parent->window()->windowHandle());
}

} // namespace kv
