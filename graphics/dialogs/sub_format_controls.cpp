/*
 * Adds a sub-format label and list to Qt's non-native file dialog, in a new grid row beneath the
 * file-type list. It keeps that list's entries in step with the chosen file type and the picture's
 * bit count. Both lists are recorded as window handles in the SaveDialogContext. The list's
 * entries and context.sub_format_values are refilled together, so an entry's index selects its
 * value.
 */
#include "sub_format_controls.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/ui/window_handle.h"
#include "sub_formats.h"

namespace mirv::dialogs {
namespace {

using platform::ui::to_hwnd;
using platform::ui::to_widget;

struct GridCell {
    int row = 0, column = 0, row_span = 1, column_span = 1;
};

// A widget not in the grid gets the default cell: row 0, column 0, one by one.
GridCell cell_of(QGridLayout& grid, QWidget* widget) {
    GridCell cell;
    int index = grid.indexOf(widget);
    if (index >= 0)
        grid.getItemPosition(index, &cell.row, &cell.column, &cell.row_span, &cell.column_span);
    return cell;
}

QComboBox* combo_of(HWND window) { return qobject_cast<QComboBox*>(to_widget(window)); }

int selected_file_type(const SaveDialogContext& context) {
    if (context.entry_types.empty()) return 0;
    const QComboBox* types = combo_of(context.file_type_list);
    int index = types ? types->currentIndex() : 0;
    // A missing list or a stray index falls back on the first entry's type.
    if (index < 0 || index >= static_cast<int>(context.entry_types.size())) index = 0;
    return context.entry_types[static_cast<std::size_t>(index)];
}

}  // namespace

QComboBox* file_type_list_of(QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

void add_sub_format_controls(QFileDialog& dialog, SaveDialogContext& context) {
    QComboBox* types = file_type_list_of(dialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!types || !grid || grid->indexOf(types) < 0) return;
    const GridCell list_cell = cell_of(*grid, types);
    auto* type_label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    const int label_column = type_label ? cell_of(*grid, type_label).column : 0;
    // rowCount is one past the last used row, so the new controls go below every existing row.
    const int row = grid->rowCount();

    auto* label = new QLabel(QStringLiteral("Sub-Format:"), &dialog);
    label->setObjectName(QStringLiteral("subFormatLabel"));
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("subFormatCombo"));
    label->setBuddy(list);
    if (type_label) {
        label->setFont(type_label->font());
        list->setFont(type_label->font());
    }
    grid->addWidget(label, row, label_column);
    // The list spans the same columns as the file-type list, so both lists line up.
    grid->addWidget(list, row, list_cell.column, 1, list_cell.column_span);
    QWidget::setTabOrder(types, list);

    context.file_type_list = to_hwnd(types);
    context.sub_format_list = to_hwnd(list);
}

void fill_sub_format_list(SaveDialogContext& context) {
    QComboBox* list = combo_of(context.sub_format_list);
    if (!list) return;
    list->clear();
    context.sub_format_values.clear();
    for (const SubFormat& entry : sub_formats_for(selected_file_type(context), context.bit_count)) {
        list->addItem(QString::fromLatin1(entry.text));
        context.sub_format_values.push_back(entry.value);
    }
    list->setCurrentIndex(0);
}

DWORD selected_sub_format_value(const SaveDialogContext& context) {
    const QComboBox* list = combo_of(context.sub_format_list);
    if (!list) return 0;
    int index = list->currentIndex();
    // An index past the stored values, such as -1 for an empty list, yields 0.
    if (index < 0 || index >= static_cast<int>(context.sub_format_values.size())) return 0;
    return context.sub_format_values[static_cast<std::size_t>(index)];
}

}  // namespace mirv::dialogs
