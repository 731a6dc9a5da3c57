/*
 * Paints the tool-bar pictures and the program's icon with plain QPainter shapes. ToolIcon clears
 * a 16 x 16 pixmap and hands its painter to Draw, which picks the shapes by button position and
 * calls Printer, Floppy or Window for pictures of the same build. The painter's pen, brush and
 * font carry over from one shape to the next, and later shapes cover earlier ones, so the order of
 * calls is part of each picture. ProgramIcon stands apart: it draws one design by proportion at
 * three sizes.
 */
#include "app/tool_icons_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace kv {

namespace {

const QColor kInk(40, 40, 40);
const QColor kGreen(30, 150, 60);
const QColor kBlue(40, 90, 190);
const QColor kYellow(235, 190, 60);
const QColor kRed(200, 40, 40);

// The order makes the picture: the body hides the lower edge of the paper, and the sheet then
// covers the body from y 10 down to its edge at 12.
void Printer(QPainter& p, const QString& letter) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5); // paper
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 14, 6); // body
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5); // sheet out
    // The font is a copy, so it must be set back on the painter. A size in pixels keeps the letter
    // in proportion to the canvas whatever the screen's resolution.
    QFont f = p.font();
    f.setPixelSize(6);
    f.setBold(true);
    p.setFont(f);
    // The box is larger than the sheet but has the same middle height, 9 + 7 / 2 = 10 + 5 / 2 =
    // 12.5.
    p.drawText(QRect(4, 9, 9, 7), Qt::AlignCenter, letter);
}

void Floppy(QPainter& p, const QColor& c) {
    p.setPen(kInk);
    p.setBrush(c);
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(3, 9, 9, 5);
}

// The title strip goes over the top of the frame and ends at y 2 + 3 = 5, where the letter's box
// starts. The letter takes a darker shade of the title colour, so one colour sets the whole look.
void Window(QPainter& p, const QColor& title, const QString& letter) {
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.setBrush(title);
    p.drawRect(1, 2, 13, 3);
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(title.darker(130));
    p.drawText(QRect(1, 5, 14, 10), Qt::AlignCenter, letter);
}

// A position without a case draws nothing, which leaves the pixmap transparent.
void Draw(QPainter& p, int k) {
    switch (k) {
    case 1: // Execute: a green run arrow
        p.setPen(kGreen.darker(140));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(14, 8), QPointF(3, 15)}));
        break;
    case 2: // Open: a folder
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawRect(1, 4, 14, 10);
        // The folder's tab ends at y 2 + 2 = 4, the top edge of the folder.
        p.drawRect(1, 2, 6, 2);
        break;
    case 3:
        Floppy(p, kBlue);
        break;
    case 4: // Save As: floppy with a pen
        Floppy(p, kBlue.lighter(130));
        // Floppy leaves its own pen set, and would paint over a stroke drawn before it.
        p.setPen(QPen(kRed, 2));
        p.drawLine(9, 14, 15, 8);
        break;
    case 5:
        Printer(p, "D");
        break;
    case 6:
        Printer(p, "S");
        break;
    case 7:
        Printer(p, "T");
        break;
    case 8: // Fund rank: bars
        // Without an outline the bars keep a gap of one pixel; all three stand on y 15 (10 + 5, 6
        // + 9, 1 + 14).
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(1, 10, 4, 5);
        p.drawRect(6, 6, 4, 9);
        p.drawRect(11, 1, 4, 14);
        break;
    case 9: { // Sort: arrows down and up
        p.setPen(QPen(kInk, 2));
        p.drawLine(4, 1, 4, 14);
        p.drawLine(11, 1, 11, 14);
        // Each head is two strokes meeting at the end of its shaft, (4, 14) and (11, 1).
        p.drawLine(1, 11, 4, 14);
        p.drawLine(7, 11, 4, 14);
        p.drawLine(8, 4, 11, 1);
        p.drawLine(14, 4, 11, 1);
        break;
    }
    case 10: // Optimizer run: double arrow
        p.setPen(kRed.darker(140));
        p.setBrush(kRed);
        p.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(8, 8), QPointF(1, 14)}));
        p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(15, 8), QPointF(8, 14)}));
        break;
    case 11: // Best results as files: a page with a star
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(2, 1, 11, 14);
        p.setBrush(kYellow);
        // Ten corners, tips and notches in turn, set evenly about x 7.5, the middle of the page (2
        // + 11 / 2).
        p.drawPolygon(QPolygonF({QPointF(7.5, 4), QPointF(9, 8), QPointF(12, 8), QPointF(9.5, 10),
                                 QPointF(10.5, 13), QPointF(7.5, 11), QPointF(4.5, 13),
                                 QPointF(5.5, 10), QPointF(3, 8), QPointF(6, 8)}));
        break;
    case 12: // Pause
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawRect(3, 2, 4, 12);
        p.drawRect(9, 2, 4, 12);
        break;
    case 13:
        Window(p, kBlue, "P");
        break;
    case 14:
        Window(p, kGreen, "O");
        break;
    case 15: // Stops: an octagon
        p.setPen(Qt::white);
        p.setBrush(kRed);
        // A square from 1 to 15 with 4 pixels cut off each corner.
        p.drawPolygon(QPolygonF({QPointF(5, 1), QPointF(11, 1), QPointF(15, 5), QPointF(15, 11),
                                 QPointF(11, 15), QPointF(5, 15), QPointF(1, 11), QPointF(1, 5)}));
        break;
    case 16: // Buy filters: a funnel
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(15, 2), QPointF(9, 9), QPointF(9, 15),
                                 QPointF(7, 15), QPointF(7, 9)}));
        break;
    case 17: { // Genetic algorithm: two strands
        QPainterPath a, b;
        a.moveTo(4, 1);
        a.cubicTo(14, 5, 2, 11, 12, 15);
        b.moveTo(12, 1);
        b.cubicTo(2, 5, 14, 11, 4, 15);
        // A brush left set would fill the open curves as if they were closed shapes.
        p.setBrush(Qt::NoBrush);
        // The curves mirror each other about x 8, so they cross there; red is drawn last and lies
        // on top.
        p.setPen(QPen(kBlue, 2));
        p.drawPath(a);
        p.setPen(QPen(kRed, 2));
        p.drawPath(b);
        break;
    }
    case 18:
        Window(p, kYellow.darker(120), "R");
        break;
    case 19:
        Window(p, QColor(120, 60, 160), "X");
        break;
    case 20: // The strategy screen: a window with tabs
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(1, 5, 14, 10);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(1, 2, 4, 3);
        p.drawRect(6, 2, 4, 3);
        break;
    default:
        break;
    }
}

} // namespace

QIcon ToolIcon(int position) {
    QPixmap pm(16, 16);
    // A new pixmap's contents are undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    Draw(p, position);
    // Painting ends before the icon takes the pixmap, so no active painter still holds it.
    p.end();
    return QIcon(pm);
}

QIcon ProgramIcon() {
    QIcon icon;
    // With several sizes in the icon, Qt can choose a near one instead of stretching the smallest.
    for (int size : {16, 32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // Dividing by 6.0 keeps the fraction: 16 gives a radius of about 2.67, not 2.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        p.setPen(QPen(Qt::white, size / 8.0));
        // An upright stroke and two arms from its middle; at size 32 the arms start at (9.6, 16).
        p.drawLine(QPointF(size * 0.3, size * 0.2), QPointF(size * 0.3, size * 0.8));
        p.drawLine(QPointF(size * 0.3, size * 0.5), QPointF(size * 0.72, size * 0.2));
        p.drawLine(QPointF(size * 0.3, size * 0.5), QPointF(size * 0.72, size * 0.8));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace kv
