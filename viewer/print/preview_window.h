#pragma once
// The print preview: a window over the main window's client area showing
// the active child's pages as they will be printed, one or two at a time,
// with its own toolbar (previous and next page, one or two pages, the page
// indicator, Print and Done). Run() keeps the rest of the application from
// receiving input until Done.
#include <QEventLoop>
#include <QWidget>
#include <map>

#include "platform/framework/printout.h"
#include "print/apx_printout.h"

class QAction;
class QLabel;
class QToolBar;
class TDecoratedMDIFrame;
class TPreviewPage;
class TPrinter;
class TView;
class tolvaneApp;

class PreviewWindow : public QWidget {
public:
    // Toolbar commands (Print is the main window's 24337).
    static constexpr unsigned kCmPrevious = 24500;
    static constexpr unsigned kCmNext = 24501;
    static constexpr unsigned kCmOnePage = 24502;
    static constexpr unsigned kCmTwoPages = 24503;
    static constexpr unsigned kPageIndicator = 24504;
    static constexpr unsigned kCmDone = 24505;

    // The preview of `view` on `printer`'s pages, over `frame`'s client area.
    PreviewWindow(tolvaneApp& app, TDecoratedMDIFrame& frame, TPrinter& printer, TView& view);
    ~PreviewWindow() override;

    // Shows the window and returns after Done.
    void Run();

    // The toolbar's commands and their enablers.
    void Command(unsigned id);
    bool IsCommandEnabled(unsigned id) const;

    int FirstShownPage() const { return first_shown_; }
    int LastShownPage() const { return last_shown_; }
    bool IsTwoPageMode() const { return second_ != nullptr; }
    TPreviewPage* FirstPage() const { return first_; }
    TPreviewPage* SecondPage() const { return second_; }
    QString IndicatorText() const;
    QToolBar* GetToolBar() const { return toolbar_; }
    QAction* GetAction(unsigned id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void AddButton(unsigned id, const QIcon& icon, bool checkable = false);
    void AddSpace(int units);
    void LayoutPages();
    void ShowPages();
    // Paints the first shown page where nobody sees it, so that the view
    // sets the page range it has, and brings the toolbar up to date.
    void UpdateControls();
    void PreviousPage();
    void NextPage();
    void OnePage();
    void TwoPages();
    void PrintDocument();

    tolvaneApp& app_;
    TDecoratedMDIFrame& frame_;
    TPrinter& printer_;
    TPrintDevice device_;
    APXPrintOut printout_;
    QToolBar* toolbar_ = nullptr;
    QLabel* indicator_ = nullptr;
    QWidget* area_ = nullptr;
    TPreviewPage* first_ = nullptr;
    TPreviewPage* second_ = nullptr;
    std::map<unsigned, QAction*> actions_;
    int first_shown_ = 1;
    int last_shown_ = 1;
    QEventLoop loop_;
};
