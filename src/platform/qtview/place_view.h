// Fixed layouts of the program's dialogs: widgets made at design positions given in twips.
#pragma once

#include <QWidget>

namespace kv {

/// Sets `w`'s position and size from design twips (15 to a pixel).
void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height);

/// Fixes `w`'s size to a design width and height in twips.
void SetTwipsFixedSize(QWidget* w, int width, int height);

/// A new widget of type `W` under `parent`, named `name` (the key its control binds to),
/// at a design position given in twips.
template <class W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(name);
    SetTwipsGeometry(w, left, top, width, height);
    return w;
}

} // namespace kv
