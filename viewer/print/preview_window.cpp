/*
 * Builds and drives the print preview: a toolbar above a dark area that holds one or two
 * TPreviewPage gadgets showing pages of an APXPrintOut of the view. The printer's page range
 * starts at 1 to 1. UpdateControls paints the first gadget into a discarded QPicture so the view
 * fills in its real range, then recomputes enablers, check states and the indicator from it.
 * Navigation changes first_shown_ and last_shown_ and hands them to the gadgets through ShowPages.
 * Run waits in loop_ until Done or closing the window quits it.
 */
#include "print/preview_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/tolvane_app.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/format_text.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/preview_page.h"
#include "platform/framework/printer.h"
#include "platform/ui/resource_image.h"
#include "print/print_layout.h"

namespace {

constexpr int kIconSize = 16;

// A button picture of `sheets` pages side by side.
QIcon SheetsIcon(int sheets) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const int width = sheets == 1 ? 10 : 6;
    for (int i = 0; i < sheets; ++i) painter.drawRect(2 + i * (width + 2), 1, width, 13);
    return QIcon(pixmap);
}

}  // namespace

PreviewWindow::PreviewWindow(tolvaneApp& app, TDecoratedMDIFrame& frame, TPrinter& printer,
                             TView& view)
    : QWidget(&frame, Qt::Window),
      app_(app),
      frame_(frame),
      printer_(printer),
      device_(printer.PrintDevice()),
      printout_(app, view, app.LoadString(IDS_PREVIEWTITLE, "Print Preview")) {
    setWindowTitle(QString::fromUtf8(printout_.GetTitle()));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(toolbar_);
    area_ = new QWidget(this);
    area_->setAutoFillBackground(true);
    QPalette workspace = area_->palette();
    // The area fills its background with the window palette's Dark colour.
    workspace.setColor(QPalette::Window, palette().color(QPalette::Dark));
    area_->setPalette(workspace);
    layout->addWidget(area_, 1);

    // Over the main window's client area: one pixel higher at the top.
    if (const QWidget* client = frame.GetClientWindow()) {
        const QPoint origin = client->mapToGlobal(QPoint(0, 0));
        setGeometry(origin.x(), origin.y() - 1, client->width(), client->height() + 1);
    }

    TPrintPages& pages = printer_.GetPages();
    // Every number starts at 1 until the first paint lets the view set the real range; the
    // printout and the first gadget are handed this same range object.
    pages.first = pages.last = pages.min = pages.max = 1;
    printout_.SetPrintParams(device_, pages);
    first_ = new TPreviewPage(area_, printout_, device_, pages, 1);
    // Both calls need first_: LayoutPages places it, and UpdateControls paints it once so max is
    // known before the enablers are read.
    LayoutPages();
    UpdateControls();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::Run() {
    show();
    // Returns only after loop_.quit() from Done or closeEvent; the window is then hidden, not
    // destroyed.
    loop_.exec();
    hide();
}

void PreviewWindow::BuildToolBar() {
    toolbar_ = new QToolBar(this);
    QFont font = toolbar_->font();
    font.setPointSize(10);
    toolbar_->setFont(font);
    toolbar_->setIconSize(QSize(kIconSize, kIconSize));
    const QStyle* style = QApplication::style();
    AddButton(kCmPrevious, style->standardIcon(QStyle::SP_ArrowLeft));
    AddButton(kCmNext, style->standardIcon(QStyle::SP_ArrowRight));
    AddSpace(6);
    AddButton(kCmOnePage, SheetsIcon(1), true);
    AddButton(kCmTwoPages, SheetsIcon(2), true);
    auto* pages = new QActionGroup(this);
    pages->setExclusive(true);
    pages->addAction(actions_[kCmOnePage]);
    pages->addAction(actions_[kCmTwoPages]);
    actions_[kCmOnePage]->setChecked(true);
    AddSpace(12);
    indicator_ = new QLabel(toolbar_);
    indicator_->setObjectName(QString::number(kPageIndicator));
    indicator_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // About ten average characters wide, plus 6 pixels.
    indicator_->setFixedWidth(indicator_->fontMetrics().averageCharWidth() * 10 + 6);
    toolbar_->addWidget(indicator_);
    AddSpace(20);
    // The print bitmap from the app's resources; when that yields a null pixmap, the theme's
    // document-print icon is used.
    const QPixmap print = platform::ui::resource_pixmap(
        app_.GetResources().image(platform::ImageKind::Bitmap, CM_FILEPRINT));
    AddButton(CM_FILEPRINT,
              print.isNull() ? QIcon::fromTheme(QStringLiteral("document-print")) : QIcon(print));
    AddSpace(20);
    AddButton(kCmDone, style->standardIcon(QStyle::SP_DialogCloseButton));
}

void PreviewWindow::AddButton(unsigned id, const QIcon& icon, bool checkable) {
    // A button without an icon shows its id as text. triggered goes through Command, so a disabled
    // command does nothing even when invoked directly.
    auto* action = new QAction(icon, icon.isNull() ? QString::number(id) : QString(), toolbar_);
    action->setData(id);
    action->setCheckable(checkable);
    action->setToolTip(frame_.HintText(id));
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    toolbar_->addAction(action);
    actions_[id] = action;
}

void PreviewWindow::AddSpace(int units) {
    auto* space = new QWidget(toolbar_);
    space->setFixedWidth(units);
    toolbar_->addWidget(space);
}

// Null for an id that has no button.
QAction* PreviewWindow::GetAction(unsigned id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void PreviewWindow::LayoutPages() {
    const QRect first = tolvane::FirstPreviewPage(area_->size(), device_.page);
    first_->setGeometry(first);
    if (second_) second_->setGeometry(tolvane::SecondPreviewPage(first));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The area follows the window in the layout; the pages follow the area.
    layout()->activate();
    LayoutPages();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // Closing the window is Done.
    loop_.quit();
    event->accept();
}

QString PreviewWindow::IndicatorText() const {
    // Two numbers only when a second sheet shows a different page; a one-page document in two-page
    // mode reads as one page.
    if (second_ && first_shown_ != last_shown_)
        return QString::fromUtf8(FormatText(
            app_.LoadString(IDS_PREVIEWPAGES, "Page %d - %d"),
            {static_cast<long long>(first_shown_), static_cast<long long>(last_shown_)}));
    return QString::fromUtf8(FormatText(app_.LoadString(IDS_PREVIEWPAGE, "Page %d"),
                                        {static_cast<long long>(first_shown_)}));
}

bool PreviewWindow::IsCommandEnabled(unsigned id) const {
    const TPrintPages& pages = printer_.GetPages();
    switch (id) {
        case kCmPrevious: return first_shown_ != 1;
        case kCmNext: return last_shown_ != TPrintPages::Or1(pages.max);
        // Two pages are offered only when the page is at least as high as it is wide.
        case kCmTwoPages: return tolvane::TwoPagesPossible(device_.page);
        case kCmOnePage:
        case CM_FILEPRINT:
        case kCmDone: return true;
        // Unknown ids count as disabled, so Command ignores them.
        default: return false;
    }
}

void PreviewWindow::UpdateControls() {
    // The recorded painting is thrown away; an empty-sized gadget is painted as 1x1 so the view
    // still runs its page code and sets the range.
    QPicture nowhere;
    {
        QPainter dc(&nowhere);
        first_->PaintPage(dc, first_->size().isEmpty() ? QSize(1, 1) : first_->size());
    }
    for (const auto& [id, action] : actions_) action->setEnabled(IsCommandEnabled(id));
    // Check states follow second_, so they stay right when a command is refused.
    actions_[kCmOnePage]->setChecked(!second_);
    actions_[kCmTwoPages]->setChecked(second_ != nullptr);
    indicator_->setText(IndicatorText());
}

void PreviewWindow::ShowPages() {
    first_->SetPageNumber(first_shown_);
    // The second gadget gets 0, an empty sheet, when both shown numbers are equal, as in a
    // one-page document.
    if (second_) second_->SetPageNumber(last_shown_ != first_shown_ ? last_shown_ : 0);
    UpdateControls();
}

void PreviewWindow::Command(unsigned id) {
    // Enablers are checked first, so direct calls obey the same rules as the buttons.
    if (!IsCommandEnabled(id)) return;
    switch (id) {
        case kCmPrevious: PreviousPage(); break;
        case kCmNext: NextPage(); break;
        case kCmOnePage: OnePage(); break;
        case kCmTwoPages: TwoPages(); break;
        case CM_FILEPRINT: PrintDocument(); break;
        case kCmDone: loop_.quit(); break;
        default: break;
    }
}

void PreviewWindow::PreviousPage() {
    // Both numbers move together, so in two-page mode the pair shifts by one page.
    if (first_shown_ <= TPrintPages::Or1(printer_.GetPages().min)) return;
    --first_shown_;
    --last_shown_;
    ShowPages();
}

void PreviewWindow::NextPage() {
    if (last_shown_ >= TPrintPages::Or1(printer_.GetPages().max)) return;
    ++first_shown_;
    ++last_shown_;
    ShowPages();
}

// The second page is the next one; at the last page of a longer document
// the pair moves back by one, so that the last two pages show; a one-page
// document leaves the second sheet empty.
void PreviewWindow::TwoPages() {
    // Already in two-page mode: nothing changes. E.g. max 5 with page 5 shown gives 4 and 5; max 1
    // gives 1 and 1, and ShowPages then hands the second gadget 0.
    if (second_) return;
    // Created with page 0; ShowPages gives it its number.
    second_ = new TPreviewPage(area_, printout_, device_, printer_.GetPages(), 0);
    LayoutPages();
    second_->show();
    const int max_page = TPrintPages::Or1(printer_.GetPages().max);
    if (first_shown_ != max_page) {
        last_shown_ = first_shown_ + 1;
    } else if (max_page < 2) {
        last_shown_ = first_shown_;
    } else {
        first_shown_ = max_page - 1;
        last_shown_ = max_page;
    }
    ShowPages();
}

void PreviewWindow::OnePage() {
    // Deleting the child widget removes it from the area; LayoutPages then places the first gadget
    // alone.
    delete second_;
    second_ = nullptr;
    LayoutPages();
    last_shown_ = first_shown_;
    ShowPages();
}

void PreviewWindow::PrintDocument() {
    // The main window's print command runs the real job on the same printer, whose page range it
    // rewrites.
    if (TMDIClient* client = frame_.GetClientWindow()) client->EvCommand(CM_FILEPRINT);
    // The job set the page numbers for itself; the preview's come back.
    ShowPages();
}
