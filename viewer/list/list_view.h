#pragma once
// The archive list window: one row per listing line, sorted by member name,
// each drawn with its kind's icon and six columns. Double-click opens a
// member, Delete removes it from the archive, Add Files appends files.
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "listing_line.h"
#include "platform/framework/list_view.h"
#include "row_painter.h"

class QFileDialog;
class TLZHListDocument;

class tolvaneListView : public TListView {
public:
    explicit tolvaneListView(TLZHListDocument& doc);

    static const char* StaticName() { return "List View"; }
    const char* GetViewName() const override { return StaticName(); }

    // Reads the document's stream into rows.
    bool LoadData() override;

    void DrawRow(QPainter& painter, const TListRow& row, const QRect& rect, bool selected) override;
    int CompareRows(const TListRow& a, const TListRow& b) const override;
    std::string RowText(const TListRow& row) const override;
    void EvRowDoubleClick(int index) override;

    // Delete (24325) and Add Files (1301) here, Paste (24324) always
    // disabled; the other list commands are the framework's.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // The printed listing: on each page the title (string 1204 with the
    // document's title, the page and the page count), the column header
    // (string 1205), a rule and the page's rows.
    void PaintPrintout(QPainter& dc, const QRect& page, TPrintPages& pages) override;
    // Whether a page holds one row besides title, header and rule.
    bool PrintoutFits(const QRect& page) const override;

    const TTolvaneLine* GetLine(int index) const;
    // The icon number a row shows (0: none); routes the row when needed.
    unsigned IconIdOf(const TTolvaneLine& line) const;
    const tolvane::RowPainter& GetRowPainter() const { return painter_; }

    // How the Add Files dialog is run (tests): gets the built dialog and
    // returns the chosen paths, or nothing for Cancel. Empty function: run
    // it modally.
    using FileDialogRunner = std::function<std::optional<std::vector<std::string>>(QFileDialog&)>;
    void SetFileDialogRunner(FileDialogRunner runner) { dialog_runner_ = std::move(runner); }

private:
    void PaintListPage(QPainter& dc, int page, int page_count, int rows_per_page, int line_height);
    void PaintListHeader(QPainter& dc, int line_height) const;
    bool ReadRows();
    void DeleteSelectedMember();
    void AddFiles();
    std::optional<std::vector<std::string>> ChooseFiles();
    bool Confirm(unsigned question) const;
    TDocTemplate* Route(std::string_view name) const;

    tolvane::RowPainter painter_;
    FileDialogRunner dialog_runner_;
};
