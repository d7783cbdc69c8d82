// Qt dialogs built from dialog resources.
#include "platform/ui/dialog_builder.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <string>

#include "platform/ui/display_text.h"

namespace platform::ui {
namespace {

// These are the control ids that close the dialog: a push button with id kOk accepts it, and one
// with kCancel rejects it.
constexpr int kOk = 1;
constexpr int kCancel = 2;

Qt::Alignment text_alignment(ControlKind kind) {
    switch (kind) {
        case ControlKind::CentredText: return Qt::AlignHCenter | Qt::AlignTop;
        case ControlKind::RightText: return Qt::AlignRight | Qt::AlignTop;
        default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// The icon's id written in the control's text, or 0.
unsigned icon_id(const char* text) {
    if (!text || !*text) return 0;
    unsigned long id = 0;
    for (const char* p = text; *p; ++p) {
        // Stopping as soon as the value passes 65535 keeps long digit runs from overflowing. "12"
        // gives 12, while "12a" and "70000" give 0.
        if (*p < '0' || *p > '9' || id > 65535) return 0;
        id = id * 10 + static_cast<unsigned long>(*p - '0');
    }
    return id <= 65535 ? static_cast<unsigned>(id) : 0;
}

QWidget* make_control(QDialog& dialog, const DialogControl& control, const DialogUnits& units,
                      const IconLookup& icons) {
    // Controls are placed in dialog units, and units converts those to pixels for the dialog's
    // font.
    const QRect area = units.rect(control.x, control.y, control.width, control.height);
    const QString text = display_text(control.text ? control.text : "");
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Icon: {
            auto* label = new QLabel(&dialog);
            // With no lookup, or no image for the id, the pixmap is null and the label keeps the
            // rectangle from the resource.
            const QPixmap pixmap = icons ? icons(icon_id(control.text)) : QPixmap();
            label->setPixmap(pixmap);
            // An icon control takes the icon's own size.
            label->setGeometry(
                QRect(area.topLeft(), pixmap.isNull() ? area.size() : pixmap.size()));
            // The early return keeps the shared setGeometry below from overwriting the icon's own
            // size.
            return label;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            auto* button = new QPushButton(text, &dialog);
            const bool is_default = control.kind == ControlKind::DefaultPushButton;
            button->setDefault(is_default);
            // Ordinary buttons get autoDefault off, so taking focus does not make them the button
            // that Enter presses.
            button->setAutoDefault(is_default);
            if (control.id == kOk)
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
            if (control.id == kCancel)
                QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
            widget = button;
            break;
        }
        default: {
            auto* label = new QLabel(text, &dialog);
            // Plain text keeps resource strings from being read as rich text markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(text_alignment(control.kind));
            label->setWordWrap(true);
            widget = label;
        }
    }
    widget->setGeometry(area);
    return widget;
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    // The average width over the letters, as dialog managers measure it.
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width is kept fractional. With an average of 7 px, x(8) = lround(8 * 7 / 4) = 14.
    width_ = metrics.horizontalAdvance(letters) / letters.size();
    height_ = static_cast<int>(std::lround(metrics.height()));
}

int DialogUnits::x(int units) const { return static_cast<int>(std::lround(units * width_ / 4.0)); }

int DialogUnits::y(int units) const {
    // With a font height of 15 px, y(16) = lround(16 * 15 / 8) = 30.
    return static_cast<int>(std::lround(static_cast<double>(units) * height_ / 8.0));
}

QRect DialogUnits::rect(int x0, int y0, int width, int height) const {
    // Both edges are converted, so that neighbouring controls meet exactly.
    return QRect(QPoint(x(x0), y(y0)), QPoint(x(x0 + width) - 1, y(y0 + height) - 1));
}

QFont dialog_font(const DialogResource& resource) {
    QFont font(QString::fromUtf8(resource.font ? resource.font : ""));
    // A size of zero or less keeps the size the font already has.
    if (resource.point_size > 0) font.setPointSize(resource.point_size);
    return font;
}

// The object names link build_dialog to dialog_control; id 7 becomes "ctl7".
QString control_name(int id) { return QStringLiteral("ctl%1").arg(id); }

void build_dialog(QDialog& dialog, const DialogResource& resource, const IconLookup& icons) {
    const QFont font = dialog_font(resource);
    dialog.setFont(font);
    dialog.setWindowTitle(display_text(resource.caption ? resource.caption : ""));
    const DialogUnits units(font);
    QWidget* previous = nullptr;
    // A null controls array means there are no controls, whatever count says.
    for (std::size_t i = 0; resource.controls && i < resource.count; ++i) {
        const DialogControl& control = resource.controls[i];
        QWidget* widget = make_control(dialog, control, units, icons);
        // Controls with id -1 get no name, so dialog_control cannot find them.
        if (control.id != -1) widget->setObjectName(control_name(control.id));
        // Tab order follows the resource order among focusable widgets; QLabel defaults to
        // NoFocus, so labels and icons are skipped.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous) QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
    dialog.setFixedSize(units.x(resource.width), units.y(resource.height));
    // A dialog box: a close button, no minimise or maximise.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The resource position is taken relative to the parent's top-left corner; a dialog without a
    // parent is not moved.
    if (QWidget* parent = dialog.parentWidget())
        dialog.move(parent->mapToGlobal(QPoint(units.x(resource.x), units.y(resource.y))));
}

QWidget* dialog_control(const QWidget& dialog, int id) {
    // Controls were created as direct children of the dialog, so a search of deeper children is
    // not needed.
    return dialog.findChild<QWidget*>(control_name(id), Qt::FindDirectChildrenOnly);
}

}  // namespace platform::ui
