#include "list_view.h"

#include <QFileDialog>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "add_files_dialog.h"
#include "app/resource_ids.h"
#include "corax32.h"
#include "corax32_files.h"
#include "line_reader.h"
#include "list_document.h"
#include "list_ids.h"
#include "list_resources.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/msgbox.h"
#include "platform/ui/display_text.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_handle.h"
#include "row_icon.h"

namespace {

// An entry of the libraries' file lists for one name, quoted when it holds a
// blank, so that the name stays whole.
std::string FileListEntry(std::string_view name) { return cx_join_files({std::string(name)}); }

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

tolvaneListView::tolvaneListView(TLZHListDocument& doc) : TListView(doc) {
    SetRowHeight(painter_.RowHeight());
    GetListWidget()->setFont(painter_.Font());
    const int scroll_bar = GetListWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetPreferredSize(painter_.Stops()[6] + scroll_bar + 4, 0);
    SetMenuId(tolvane::kListMenu);
}

bool tolvaneListView::LoadData() {
    ClearList();
    const auto& doc = static_cast<const TLZHListDocument&>(GetDocument());
    painter_.SetDateForm(corax::listing_date_form(doc.GetArchiveType()));
    if (!ReadRows()) return false;
    SetTopIndex(0);
    SetSelIndex(0);
    return true;
}

// The rows are sorted once and then added in order, so that each lands at
// the end of the list instead of being inserted into its middle.
bool tolvaneListView::ReadRows() {
    std::unique_ptr<TInStream> stream = GetDocument().InStream(ofRead);
    if (!stream) {
        GetDocument().PostError(IDS_UNABLEOPEN);
        return false;
    }
    std::optional<tolvane::ListingLines> lines = tolvane::ReadSortedLines(*stream);
    if (!lines) {
        GetDocument().PostError(IDS_READERROR);
        return false;
    }
    for (auto& line : *lines) AddRow(std::move(line));
    return true;
}

const TTolvaneLine* tolvaneListView::GetLine(int index) const {
    return static_cast<const TTolvaneLine*>(GetRow(index));
}

// A row without a name (an empty line of the listing) names no member: it
// routes nowhere, so it neither shows an icon nor opens.
TDocTemplate* tolvaneListView::Route(std::string_view name) const {
    if (name.empty()) return nullptr;
    TDocManager* manager = GetDocument().GetDocManager();
    return manager ? manager->MatchTemplate(std::string(name).c_str()) : nullptr;
}

unsigned tolvaneListView::IconIdOf(const TTolvaneLine& line) const {
    if (!line.KnownTemplate()) line.RememberTemplate(Route(line.Name()));
    return tolvane::RowIconId(*line.KnownTemplate());
}

void tolvaneListView::DrawRow(QPainter& painter, const TListRow& row, const QRect& rect,
                              bool selected) {
    const auto& line = static_cast<const TTolvaneLine&>(row);
    const unsigned icon = IconIdOf(line);
    painter_.Draw(painter, line, icon ? tolvane::ListBitmap(icon) : QPixmap(), rect, selected,
                  GetListWidget()->palette());
}

int tolvaneListView::CompareRows(const TListRow& a, const TListRow& b) const {
    return CompareLineNames(static_cast<const TTolvaneLine&>(a),
                            static_cast<const TTolvaneLine&>(b));
}

std::string tolvaneListView::RowText(const TListRow& row) const {
    return static_cast<const TTolvaneLine&>(row).RowText();
}

void tolvaneListView::EvRowDoubleClick(int index) {
    const TTolvaneLine* line = GetLine(GetSelIndex());
    if (!line) return;
    const std::string name(line->Name());
    TDocTemplate* tpl = Route(name);
    if (!tpl) return;
    tpl->CreateDoc(name.c_str(), &GetDocument());
}

bool tolvaneListView::EvCommand(unsigned id) {
    switch (id) {
        case CM_EDITDELETE: DeleteSelectedMember(); return true;
        case tolvane::kCmAddFiles: AddFiles(); return true;
        case CM_EDITPASTE: return true;
        default: return TListView::EvCommand(id);
    }
}

bool tolvaneListView::EvCommandEnable(TCommandEnabler& ce) {
    switch (ce.GetId()) {
        case CM_EDITDELETE: ce.Enable(GetSelIndex() >= 0); return true;
        case tolvane::kCmAddFiles: ce.Enable(true); return true;
        case CM_EDITPASTE: ce.Enable(false); return true;
        default: return TListView::EvCommandEnable(ce);
    }
}

bool tolvaneListView::Confirm(unsigned question) const {
    const std::string text = tolvane::ListString(question);
    const std::string caption = tolvane::ListString(tolvane::kStrConfirmCaption);
    return platform::message_box(platform::ui::to_hwnd(GetWindow()), text.c_str(), caption.c_str(),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The member goes from the archive file (for a member archive: from its
// temporary copy); its row goes when the library reports success, and the
// selection stays at the same index.
void tolvaneListView::DeleteSelectedMember() {
    const int index = GetSelIndex();
    const TTolvaneLine* line = GetLine(index);
    // An empty file list would not name this row's member (some packers
    // read it as "every member").
    if (!line || line->Name().empty()) return;
    if (!Confirm(tolvane::kStrConfirmDelete)) return;
    int result;
    {
        platform::ui::WaitCursor wait;
        result =
            CxDeleteDirect(platform::ui::to_hwnd(GetWindow()), GetDocument().GetDocPath().c_str(),
                           FileListEntry(line->Name()).c_str(), ARF_NOPATHS, nullptr);
    }
    if (result != CX_OK) return;
    RemoveRow(index);
    SetSelIndex(index < GetCount() ? index : -1);
}

std::optional<std::vector<std::string>> tolvaneListView::ChooseFiles() {
    const std::unique_ptr<QFileDialog> dialog(tolvane::BuildAddFilesDialog(
        GetWindow(), platform::ui::display_text(tolvane::ListString(tolvane::kStrAddFilesTitle)),
        tolvane::ListString(tolvane::kStrAddFilesFilter)));
    if (dialog_runner_) return dialog_runner_(*dialog);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return tolvane::ChosenPaths(*dialog);
}

// The chosen files are appended one by one, in order; the first failure
// ends the appends. Each appended file gets a row of its name alone.
void tolvaneListView::AddFiles() {
    const std::optional<std::vector<std::string>> chosen = ChooseFiles();
    if (!chosen || chosen->empty()) return;
    if (!Confirm(tolvane::kStrConfirmAdd)) return;
    const std::string archive = GetDocument().GetDocPath();
    for (const std::string& path : *chosen) {
        std::error_code error;
        if (!std::filesystem::exists(path, error)) continue;
        const std::string full = std::filesystem::absolute(path, error).string();
        const int result =
            CxAppendDirect(platform::ui::to_hwnd(GetWindow()), archive.c_str(), nullptr,
                           FileListEntry(full.empty() ? path : full).c_str(), ARF_NOPATHS, nullptr);
        if (result != CX_OK) return;
        AddRow(std::make_unique<TTolvaneLine>(BaseName(path) + std::string(8, '\t')));
    }
}
