// The progress control widget and its window procedure (ProBarProc).
#include "progress_control.h"

#include <QPainter>
#include <cmath>

#include "mirv32.h"
#include "mirv32_messages.h"
#include "platform/gdi/objects.h"
#include "platform/muldiv.h"
#include "progress_paint.h"
#include "qt_half/qt_calls.h"

namespace mirv {

namespace {

// The brush the parent gives for static controls: its window colour;
// without a parent the white stock brush.
QColor background_of(const QWidget& control) {
    // Without a parent, white is used.
    if (!control.parentWidget()) return QColor(255, 255, 255);
    return control.parentWidget()->palette().color(QPalette::Window);
}

// Both signs of lfHeight are taken as a pixel size. The weight is clamped, so 1000 becomes 900. A
// handle that GetObjectA cannot read gives the default QFont, and an empty face name gives Arial.
QFont font_of(HGDIOBJ handle) {
    LOGFONTA lf{};
    if (!GetObjectA(handle, sizeof lf, &lf)) return QFont();
    QFont font(lf.lfFaceName[0] ? QString::fromLatin1(lf.lfFaceName) : QStringLiteral("Arial"));
    if (lf.lfHeight != 0) font.setPixelSize(std::abs(static_cast<int>(lf.lfHeight)));
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)));
    return font;
}

ProgressControl* control_of(HWND window) {
    // The cast gives null for a widget that is not a ProgressControl, and progress_bar_proc then
    // ignores the message.
    return dynamic_cast<ProgressControl*>(static_cast<QWidget*>(window));
}

void repaint_now(ProgressControl& c) { c.repaint(); }

}  // namespace

ProgressControl::ProgressControl(QWidget* parent) : QWidget(parent) {
    setObjectName(kClassName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Sends WM_CREATE through the procedure so that it sets range 100 and position 0.
    qt::progress_bar_proc(this, WM_CREATE, 0, 0);
}

std::optional<QFont>& ProgressControl::shared_font() {
    static std::optional<QFont> font;
    return font;
}

void ProgressControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is erased before painting, with the same painter passed as wParam to both
    // messages.
    qt::progress_bar_proc(this, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&p), 0);
    qt::progress_bar_proc(this, WM_PAINT, reinterpret_cast<WPARAM>(&p), 0);
}

}  // namespace mirv

// wParam of WM_ERASEBKGND and WM_PAINT is the QPainter open on the control
// (its device context); wParam of WM_SETFONT a font handle.
LRESULT mirv::qt::progress_bar_proc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    ProgressControl* c = control_of(window);
    if (!c) return 0;
    // Only the low 16 bits of the message select the case.
    switch (message & 0xFFFF) {
        case WM_CREATE:
            c->range = 100;
            c->position = 0;
            return 0;
        case PBM_SETRANGE:
            c->range = wParam & 0xFFFF;
            repaint_now(*c);
            return 0;
        case PBM_SETPOS:
            c->position = wParam & 0xFFFF;
            repaint_now(*c);
            return 0;
        case PBM_DELTAPOS:
            // The sum wraps at 16 bits; for example, position 65535 plus 2 gives 1.
            c->position = (c->position + wParam) & 0xFFFF;
            repaint_now(*c);
            return 0;
        case WM_SETFONT:
            // The font is stored once for all controls, and each control's next WM_PAINT uses it.
            ProgressControl::shared_font() = font_of(reinterpret_cast<HGDIOBJ>(wParam));
            return 0;
        case WM_ERASEBKGND: {
            auto* p = reinterpret_cast<QPainter*>(wParam);
            if (p) paint_background(*p, c->rect(), background_of(*c), ProgressColours{});
            // Returning 1 reports that the background was erased.
            return 1;
        }
        case WM_PAINT: {
            auto* p = reinterpret_cast<QPainter*>(wParam);
            if (!p) return 0;
            QFont font = ProgressControl::shared_font().value_or(c->font());
            // Scales the position to a percentage of the range; for example, 30 of 60 gives 50.
            int percent = MulDiv(static_cast<int>(c->position), 100, static_cast<int>(c->range));
            paint_progress(*p, c->rect(), font, c->windowTitle(), percent, ProgressColours{});
            return 0;
        }
        default: return 0;
    }
}
