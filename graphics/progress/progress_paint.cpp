/*
 * Draws a progress control in classic GDI style with QPainter. paint_background fills the client
 * area. paint_progress lays out a caption, a sunken bar with a raised fill, a centred percentage,
 * five ticks and a 0 to 100 scale, all placed by progress_geometry, which it gives the client
 * size, the width of 'x' and the font height. Rectangles and 3D edges keep GDI's exclusive right
 * and bottom edges. paint_progress saves and restores the painter, so the font, pen and background
 * mode it sets do not reach the caller.
 */
#include "progress_paint.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/muldiv.h"
#include "progress_geometry.h"

namespace mirv {

namespace {

// A GDI rectangle: outline with the pen, fill with the brush, right and
// bottom edges excluded.
void gdi_rectangle(QPainter& p, int left, int top, int right, int bottom, const QColor& outline,
                   const QColor& fill) {
    // Empty or inverted rectangles draw nothing. QPainter's drawRect of a QRect covers width+1 by
    // height+1 pixels, so the outline is shrunk by one to stay inside the exclusive edges.
    if (right - left < 1 || bottom - top < 1) return;
    p.fillRect(QRect(left, top, right - left, bottom - top), fill);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void polyline(QPainter& p, std::initializer_list<QPoint> points) {
    QPolygon poly;
    for (QPoint pt : points) poly << pt;
    p.drawPolyline(poly);
}

void centred_text(QPainter& p, int left, int right, int top, int height, const QString& text) {
    p.drawText(QRect(left, top, right - left, height), Qt::AlignCenter, text);
}

}  // namespace

QString percent_text(int percent) { return QString::asprintf("%d %%", percent); }

void draw_edge(QPainter& p, QRect r, int a, bool sunken, const ProgressColours& c) {
    // Right and bottom are exclusive: a rectangle at x 10 with width 20 gives right 30.
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    p.setBrush(Qt::NoBrush);
    p.setPen(sunken ? c.button_shadow : c.window);
    // Two lines on the top and left, at insets a+1 and a+2; with a 0 and left 10 they run at x 11
    // and 12. The bottom and right pair takes the other colour, so swapping the colours turns a
    // raised edge into a sunken one.
    polyline(p, {{left + a + 1, bottom - a - 2},
                 {left + a + 1, top + a + 1},
                 {right - a - 2, top + a + 1}});
    polyline(p, {{left + a + 2, bottom - a - 3},
                 {left + a + 2, top + a + 2},
                 {right - a - 3, top + a + 2}});
    p.setPen(sunken ? c.window : c.button_shadow);
    polyline(p, {{right - a - 2, top + a + 1},
                 {right - a - 2, bottom - a - 2},
                 {left + a + 1, bottom - a - 2}});
    polyline(p, {{right - a - 3, top + a + 2},
                 {right - a - 3, bottom - a - 3},
                 {left + a + 2, bottom - a - 3}});
}

void paint_background(QPainter& p, QRect client, const QColor& brush, const ProgressColours& c) {
    p.fillRect(client, brush);
    // Only an exact white brush skips the edge; any other colour gets a sunken frame at inset 0.
    if (brush != QColor(255, 255, 255)) draw_edge(p, client, 0, true, c);
}

void paint_progress(QPainter& p, QRect client, const QFont& font, const QString& caption,
                    int percent, const ProgressColours& c) {
    p.save();
    p.setFont(font);
    p.setBackgroundMode(Qt::TransparentMode);
    QFontMetrics m(font);
    // The width of 'x' and the font height are the units progress_geometry sizes the layout by.
    int w = m.horizontalAdvance(QLatin1Char('x'));
    int h = m.height();
    int W = client.width(), H = client.height();
    ProgressGeometry g = progress_geometry(W, H, w, h, !caption.isEmpty());
    int left = client.left() + g.bar_left, right = client.left() + g.bar_right;
    int top = client.top();
    p.setPen(c.text);
    if (!caption.isEmpty())
        centred_text(p, left, right, top + g.caption_top, g.caption_height, caption);

    int bar_top = top + g.bar_top, bar_bottom = bar_top + g.bar_height;
    int bar_width = right - left;
    // The sunken well is drawn first, and the fill is then painted over its left part.
    gdi_rectangle(p, left, bar_top, right, bar_bottom, c.window_frame, c.button_face);
    draw_edge(p, QRect(left, bar_top, bar_width, g.bar_height), 2, true, c);
    if (percent > 0) {
        // For a bar 200 wide at 50 percent this gives left + 1 + 100 = left + 101. At 100 percent
        // left + 201 is clamped to right, so the fill never passes the bar.
        int fill_right = std::min(right, left + 1 + MulDiv(bar_width, percent, 100));
        gdi_rectangle(p, left, bar_top, fill_right, bar_bottom, c.window_frame, c.button_face);
        // The filled part gets a raised edge at inset 0, against the well's sunken edge at inset
        // 2.
        draw_edge(p, QRect(left, bar_top, fill_right - left, g.bar_height), 0, false, c);
    }
    p.setPen(c.text);
    // The text is centred vertically in the bar: a bar 20 high with a font 13 high puts its top 3
    // pixels down.
    centred_text(p, left, right, bar_top + (g.bar_height - h) / 2, h, percent_text(percent));

    for (int i = 0; i <= 4; ++i) {
        // Ticks fall at the quarters of the bar. For width 200 they are at left + 0, 50, 100 and
        // 150, and the last, at left + 200, is pulled to right - 1 so it stays inside the
        // exclusive edge.
        int x = std::min(left + MulDiv(i, bar_width, 4), right - 1);
        p.drawLine(x, top + g.ticks_top, x, top + g.ticks_top + g.tick_height - 1);
    }
    for (int i = 0; i <= 4; ++i) {
        QString label = QString::number(i * 25);
        // Labels are spread over the client width less both margins, not over the bar, and each is
        // shifted left by half its own advance to centre it on its quarter point.
        int x = client.left() + g.margin + MulDiv(i, W - 2 * g.margin, 4) -
                m.horizontalAdvance(label) / 2;
        // The box is one pixel wider than the text so that left alignment does not clip the last
        // glyph.
        p.drawText(QRect(x, top + g.scale_top, m.horizontalAdvance(label) + 1, g.scale_height),
                   Qt::AlignLeft, label);
    }
    p.restore();
}

}  // namespace mirv
