#pragma once
// A view whose window the view paints itself.
#include <QRect>
#include <memory>

#include "platform/framework/view.h"

class QPainter;
class QWidget;

class FRAMEWORK_API TWindowView : public TView {
public:
    explicit TWindowView(TDocument& doc);
    ~TWindowView() override;

    QWidget* GetWindow() const override;

    // Paints the part `rect` of the window; `erase` is true when the window
    // background was cleared first. Default: nothing.
    virtual void Paint(QPainter& painter, const QRect& rect, bool erase) {}

    // Palette notifications that the frame passes to every view. On a
    // true-colour display nothing needs realising; the defaults do nothing
    // and EvQueryNewPalette answers false.
    virtual bool EvQueryNewPalette() { return false; }
    virtual void EvPaletteChanged() {}
    virtual void EvPaletteIsChanging() {}

    // Repaints the whole window.
    void Invalidate();

private:
    class Canvas;
    QWidget* window_;  // owned until an MDI child takes it
};
