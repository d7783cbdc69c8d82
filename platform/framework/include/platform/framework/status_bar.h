#pragma once
// The frame's status bar (object name "32040"): a hint area followed by the
// Caps Lock, Num Lock, Scroll Lock and Overtype indicators.
#include <QStatusBar>

#include "platform/framework/api.h"

class QLabel;
class QTimer;

class FRAMEWORK_API TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // Shows a hint in the hint area (empty clears it).
    void SetHintText(const QString& text);
    QString GetHintText() const;

    enum Indicator { CapsLock, NumLock, ScrollLock, Overtype, IndicatorCount };
    // Lights or dims one indicator.
    void SetIndicator(Indicator which, bool on);
    bool IsIndicatorOn(Indicator which) const;
    // Overtype mode belongs to the program (no key state tells it).
    void SetOvertype(bool on) { SetIndicator(Overtype, on); }

    // Reads the lock keys from the display where it reports them (X11);
    // elsewhere they stay off. Runs on a short timer.
    void UpdateLockIndicators();

private:
    QLabel* hint_;
    QLabel* indicators_[IndicatorCount];
    bool on_[IndicatorCount] = {};
    QTimer* poll_;
};
