#pragma once
// A view whose window the view paints itself. The window is either the
// canvas the view paints, or, for a view that scrolls, a scrolling frame
// around that canvas: the canvas is at least as large as the canvas size the
// view sets, scroll bars appear where the window is smaller, and Paint draws
// in canvas coordinates (the frame moves the canvas, so a scrolled view
// paints exactly as an unscrolled one).
#include <QRect>
#include <QSize>
#include <memory>

#include "platform/framework/view.h"

class QPainter;
class QWidget;

class FRAMEWORK_API TWindowView : public TView {
public:
    enum class Scrolling { None, AsNeeded };

    explicit TWindowView(TDocument& doc, Scrolling scrolling = Scrolling::None);
    ~TWindowView() override;

    // The canvas, or the scrolling frame around it.
    QWidget* GetWindow() const override;

    // Paints the part `rect` of the canvas; `erase` is true when the canvas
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

    // The least size of the canvas: a scrolling view scrolls where its
    // window is smaller; the canvas grows with a larger window either way.
    void SetCanvasSize(QSize size);

private:
    class Canvas;
    QWidget* canvas_;  // inside window_, or window_ itself
    QWidget* window_;  // owned until an MDI child takes it
};
