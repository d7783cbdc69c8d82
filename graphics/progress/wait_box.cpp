/*
 * Builds the non-modal wait dialog as a Qt widget, laid out in dialog units of an 11-pixel dialog
 * face. It holds a wrapped message, a ProgressControl and a cancel button, with texts from the
 * wait-box string table. Its behaviour goes to qt::wait_box_proc as window messages: WM_INITDIALOG
 * once construction is done, WM_TIMER on each tick of its timer, WM_COMMAND with the cancel id
 * from both the button and reject(), and WM_DESTROY from the destructor.
 */
#include "wait_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <cstring>

#include "frame/strings.h"
#include "mirv32.h"
#include "mirv32_messages.h"
#include "platform/gdi/objects.h"
#include "progress_control.h"
#include "qt_half/qt_calls.h"

namespace mirv {

namespace {

// The dialog font: the system's sans-serif dialog face.
constexpr const char* kDialogFace = "MS Sans Serif";
constexpr int kDialogPixels = 11;

// A dialog hands its font to its controls with WM_SETFONT.
void give_font(ProgressControl* control) {
    // A negative lfHeight asks for a character height in pixels, the same 11 pixels the widget
    // font gets below.
    LOGFONTA lf{};
    lf.lfHeight = -kDialogPixels;
    std::strcpy(lf.lfFaceName, kDialogFace);
    HFONT font = CreateFontIndirectA(&lf);
    qt::progress_bar_proc(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The font object lives only for the duration of the WM_SETFONT call.
    DeleteObject(font);
}

QString text(unsigned id) {
    // An id missing from the table gives an empty text.
    const char* s = platform::find_string(resources::mirv32_waitbox, id);
    return QString::fromUtf8(s ? s : "");
}

// Dialog units of the dialog's font: x in quarters of the average letter
// width, y in eighths of the letter height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        QFontMetrics m(font);
        const QString letters =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The advance of 52 letters divided by 26 is twice the average width, and adding one
        // before halving rounds it. For example, 312 pixels gives 312 / 26 = 12, then (12 + 1) / 2
        // = 6.
        base_x_ = (m.horizontalAdvance(letters) / 26 + 1) / 2;
        base_y_ = m.height();
    }
    QRect rect(int x, int y, int w, int h) const {
        // With base_x_ 6 and base_y_ 13, rect(0, 0, 162, 103) is 972 / 4 = 243 pixels wide and
        // 1339 / 8 = 167 pixels high.
        return QRect(x * base_x_ / 4, y * base_y_ / 8, w * base_x_ / 4, h * base_y_ / 8);
    }

private:
    int base_x_;
    int base_y_;
};

}  // namespace

WaitBox::WaitBox(QWidget* owner) : QDialog(owner) {
    setObjectName(kResourceName);
    // Non-modal, so the caller keeps working and pumps events while the box is shown.
    setModal(false);
    setWindowTitle(text(1));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont dialog_font(QString::fromLatin1(kDialogFace));
    dialog_font.setPixelSize(kDialogPixels);
    setFont(dialog_font);
    DialogUnits du(font());
    setFixedSize(du.rect(0, 0, 162, 103).size());

    auto* label = new QLabel(text(2), this);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(du.rect(12, 6, 139, 27));

    progress_ = new ProgressControl(this);
    progress_->setProperty("controlId", IDC_PROGRESS);
    progress_->setGeometry(du.rect(8, 35, 142, 35));
    give_font(progress_);

    auto* cancel = new QPushButton(text(3), this);
    cancel->setProperty("controlId", IDCANCEL_BUTTON);
    cancel->setGeometry(du.rect(59, 76, 43, 20));
    connect(cancel, &QPushButton::clicked, this,
            [this] { qt::wait_box_proc(this, WM_COMMAND, IDCANCEL_BUTTON, 0); });
    connect(&timer_, &QTimer::timeout, this,
            [this] { qt::wait_box_proc(this, WM_TIMER, WAIT_TIMER_ID, 0); });
    // Sent last, so the timer start and screen placement see a fully built widget.
    qt::wait_box_proc(this, WM_INITDIALOG, 0, 0);
}

WaitBox::~WaitBox() { qt::wait_box_proc(this, WM_DESTROY, 0, 0); }

// Escape and the close button send the cancel command instead of closing. The box stays until its
// owner deletes it.
void WaitBox::reject() { qt::wait_box_proc(this, WM_COMMAND, IDCANCEL_BUTTON, 0); }

}  // namespace mirv
