// The File Open dialog of the document manager: one type per template, the
// remembered type and folder, and a read-only box.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QSortFilterProxyModel>

#include "framework_strings.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/pattern_filter_proxy.h"
#include "platform/ui/display_text.h"

namespace {

// The object name by which ChoiceFromDialog finds the read-only box again in a dialog made by
// BuildOpenDialog.
const char* const kReadOnlyBoxName = "readOnlyBox";

// Templates flagged dtHidden are left out and the order is kept, so an index here matches the
// dialog's filter list.
std::vector<TDocTemplate*> OfferedTemplates(const std::vector<TDocTemplate*>& templates) {
    std::vector<TDocTemplate*> offered;
    for (TDocTemplate* tpl : templates)
        if (!tpl->IsFlagSet(dtHidden)) offered.push_back(tpl);
    return offered;
}

// Qt shows the text before the last parenthesised group; " (*)" keeps Qt's
// own filtering out of the way of the proxy.
QString NameFilterFor(const TDocTemplate& tpl) {
    return QString::fromStdString(TDocManager::FilterText(tpl)) + QStringLiteral(" (*)");
}

// The offered type that a name filter text names; the dialog gives the text
// with or without its pattern part. -1 for none.
int TypeIndex(const std::vector<TDocTemplate*>& offered, const QString& name_filter) {
    for (std::size_t i = 0; i < offered.size(); ++i) {
        // The first match wins, so two templates with the same filter text both resolve to the
        // earlier one.
        if (name_filter == NameFilterFor(*offered[i]) ||
            name_filter == QString::fromStdString(TDocManager::FilterText(*offered[i])))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string TDocManager::FilterText(const TDocTemplate& tpl) {
    const std::string& description = tpl.GetDescription();
    // A description that already has a parenthesis is used whole; otherwise the file filter is
    // appended. For example, "Text files" with "*.txt" gives "Text files (*.txt)", and the dialog
    // then lists "Text files (*.txt) (*)".
    if (description.find('(') != std::string::npos) return description;
    return description + " (" + tpl.GetFileFilter() + ")";
}

QFileDialog* TDocManager::BuildOpenDialog(QWidget* parent) const {
    auto* dialog = new QFileDialog(parent);
    // The proxy model, the extra check box and the grid layout it joins all belong to Qt's own
    // dialog, not the native one.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // With details hidden, the dialog can report a type by its name alone, which is why TypeIndex
    // accepts both forms.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);

    const std::vector<TDocTemplate*> offered = OfferedTemplates(templates_);
    QStringList filters;
    for (const TDocTemplate* tpl : offered) filters << NameFilterFor(*tpl);
    dialog->setNameFilters(filters);

    // The proxy does the real filtering by the chosen template's patterns; the dialog owns it.
    auto* proxy = new TPatternFilterProxy(dialog);
    dialog->setProxyModel(proxy);
    // offered is captured as a copy, so the lambda keeps its own list after this function returns.
    auto select_type = [dialog, proxy, offered](const QString& name_filter) {
        const int index = TypeIndex(offered, name_filter);
        if (index < 0) return;
        const TDocTemplate* tpl = offered[static_cast<std::size_t>(index)];
        proxy->SetPatterns(tpl->GetFileFilter());
        dialog->setDefaultSuffix(QString::fromStdString(tpl->GetDefaultExt()));
    };
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, select_type);

    TDocTemplate* current = GetRememberedTemplate();
    // With no remembered template, or one with no folder, the dialog starts in the process's
    // current folder.
    std::string folder = QDir::currentPath().toStdString();
    if (current) {
        dialog->selectNameFilter(NameFilterFor(*current));
        // select_type is also called directly here, so the remembered type's patterns and default
        // suffix are in place when the dialog opens.
        select_type(NameFilterFor(*current));
        if (!current->GetDirectory().empty()) folder = current->GetDirectory();
    }
    dialog->setDirectory(QString::fromStdString(folder));

    auto* read_only = new QCheckBox(dialog);
    read_only->setObjectName(kReadOnlyBoxName);
    read_only->setText(
        QString::fromStdString(framework_detail::FrameworkString(app_, IDS_READONLYBOX)));
    // The box starts checked when no template is remembered; otherwise it follows that template's
    // dtReadOnly flag.
    read_only->setChecked(!current || current->IsFlagSet(dtReadOnly));
    // The box takes a new last row spanning the whole grid. When the layout is not a grid, the box
    // is added to no layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(read_only, grid->rowCount(), 0, 1, -1);
    return dialog;
}

std::optional<TOpenChoice> TDocManager::ChoiceFromDialog(const QFileDialog& dialog) const {
    const QStringList files = dialog.selectedFiles();
    // No file chosen, or a filter that names no offered type, gives no choice.
    if (files.isEmpty()) return std::nullopt;
    const std::vector<TDocTemplate*> offered = OfferedTemplates(templates_);
    const int index = TypeIndex(offered, dialog.selectedNameFilter());
    if (index < 0) return std::nullopt;
    TOpenChoice choice;
    choice.path = platform::ui::path_bytes(files.front());
    choice.tpl = offered[static_cast<std::size_t>(index)];
    const auto* box = dialog.findChild<QCheckBox*>(kReadOnlyBoxName);
    // Without the box, the document opens read-only.
    choice.read_only = box ? box->isChecked() : true;
    return choice;
}

TDocument* TDocManager::FileOpen() {
    if (templates_.empty()) return nullptr;
    // The dialog is owned here and deleted by reset before the document is opened.
    std::unique_ptr<QFileDialog> dialog(BuildOpenDialog(MainWindow()));
    std::optional<TOpenChoice> choice;
    // When dialog_runner_ is set, it stands in for exec and produces the choice itself from the
    // built dialog.
    if (dialog_runner_) {
        choice = dialog_runner_(*dialog);
    } else if (dialog->exec() == QDialog::Accepted) {
        choice = ChoiceFromDialog(*dialog);
    }
    dialog.reset();
    if (!choice) return nullptr;
    return OpenChoice(*choice);
}
