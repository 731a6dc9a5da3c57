/*
 * Converts design measures from twips to pixels before applying them to a widget: at 15 twips to a
 * pixel, 1500 becomes 100.
 */
#include "platform/qtview/place_view.h"

#include "platform/qtview/form_view.h"

namespace kv {

void SetTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
}

void SetTwipsFixedSize(QWidget* w, int width, int height) {
    w->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace kv
