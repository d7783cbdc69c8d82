/*
 * A status bar with a stretching hint label on the left and four sunken indicator panels on the
 * right, dimmed while off. The caps, num and scroll panels follow the keyboard, read every 250 ms
 * where the lock keys can be read at all; the overtype panel is set by callers. on_ keeps each
 * indicator's state next to the panel that shows it.
 */
#include "platform/framework/status_bar.h"

#include <QLabel>
#include <QTimer>

#include "platform/framework/framework_ids.h"
#include "platform/framework/lock_keys.h"

namespace {

// Entry i labels indicators_[i], the panel that SetIndicator reaches with the value i.
const char* const kIndicatorTexts[] = {"CAPS", "NUM", "SCRL", "OVR"};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent), hint_(new QLabel(this)) {
    setObjectName(QString::number(IDW_STATUSBAR));
    setSizeGripEnabled(true);
    addWidget(hint_, 1);
    for (int i = 0; i < IndicatorCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kIndicatorTexts[i]), this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // 8 pixels of room beyond the width of the text.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 8);
        label->setEnabled(false);
        indicators_[i] = label;
        addPermanentWidget(label);
    }
    poll_ = new QTimer(this);
    poll_->setInterval(250);
    connect(poll_, &QTimer::timeout, this, &TStatusBar::UpdateLockIndicators);
    if (ReadLockKeys()) poll_->start();  // no polling where the display tells nothing
    // Sets the panels at once instead of after the first tick.
    UpdateLockIndicators();
}

void TStatusBar::SetHintText(const QString& text) { hint_->setText(text); }

QString TStatusBar::GetHintText() const { return hint_->text(); }

void TStatusBar::SetIndicator(Indicator which, bool on) {
    // An indicator out of range is ignored, and IsIndicatorOn reports it as off.
    if (which < 0 || which >= IndicatorCount) return;
    on_[which] = on;
    // A dimmed indicator is off; its text keeps its place.
    indicators_[which]->setEnabled(on);
}

bool TStatusBar::IsIndicatorOn(Indicator which) const {
    return which >= 0 && which < IndicatorCount && on_[which];
}

void TStatusBar::UpdateLockIndicators() {
    // With no reading, every lock panel goes off.
    const TLockKeys keys = ReadLockKeys().value_or(TLockKeys{});
    SetIndicator(CapsLock, keys.caps);
    SetIndicator(NumLock, keys.num);
    SetIndicator(ScrollLock, keys.scroll);
}
