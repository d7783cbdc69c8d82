/*
 * Builds the progress dialog shown while PrintPages sends pages: its labels come from framework
 * strings formatted with values, Cancel only sets a flag that the printing loop reads through
 * Cancelled, and SetPage rewrites the page label in place.
 */
#include "printing_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework_strings.h"
#include "platform/framework/format_text.h"
#include "platform/framework/framework_ids.h"
#include "platform/ui/display_text.h"

namespace framework_detail {
namespace {

// Looks the string up by id, substitutes the values and decodes the result as UTF-8.
QString Text(const TApplication* app, unsigned id, const std::vector<TFormatValue>& values = {}) {
    return QString::fromUtf8(FormatText(FrameworkString(app, id), values));
}

}  // namespace

PrintingDialog::PrintingDialog(QWidget* parent, const TApplication* app,
                               const std::string& job_name, const std::string& printer,
                               const std::string& port)
    : QDialog(parent), app_(app), page_label_(new QLabel(this)) {
    setObjectName(QStringLiteral("32599"));
    setWindowTitle(Text(app, IDS_PRINTING));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_label_);
    // The job's name is bytes of a file name: shown as the viewers show names.
    const QString job = platform::ui::display_text(job_name);
    // The name is put in only after formatting, so any format sequence inside it is shown as it
    // stands rather than read by FormatText.
    QString title = Text(app, IDS_PRINTINGTITLE, {std::string("%s")});
    title.replace(QLatin1String("%s"), job);
    layout->addWidget(new QLabel(title, this));
    layout->addWidget(new QLabel(Text(app, IDS_PRINTINGDEVICE, {printer, port}), this));
    auto* cancel = new QPushButton(Text(app, IDS_PRINTINGCANCEL), this);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    // The dialog stays open; the caller sees the click on its next poll.
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    SetPage(1, 0);
}

void PrintingDialog::SetPage(int page, int count) {
    QString text = Text(app_, IDS_PRINTINGPAGE, {static_cast<long long>(page)});
    // A count of zero or less, as from the constructor, adds nothing; page 3 of 10 gives the page
    // text followed by " 10".
    if (count > 0) text += QLatin1Char(' ') + QString::number(count);
    page_label_->setText(text);
}

}  // namespace framework_detail
