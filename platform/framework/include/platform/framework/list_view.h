#pragma once
// A read-only list of row objects that the view draws itself. The rows sit
// in a model (no widget item per row), stay sorted by the order the view
// answers, and have one fixed height. Copy copies the selected row's text;
// the list editing commands are refused as a read-only list must.
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/view.h"

class QListView;
class QPainter;

// One row; the view's subclass defines what it holds.
class FRAMEWORK_API TListRow {
public:
    virtual ~TListRow() = default;
};

class FRAMEWORK_API TListView : public TView {
public:
    explicit TListView(TDocument& doc);
    ~TListView() override;

    QWidget* GetWindow() const override;
    const char* GetViewName() const override { return "List View"; }

    // Default: LoadData().
    bool Initialize() override;

    // Fills the list from the document. Default: true, no rows.
    virtual bool LoadData() { return true; }

    // Draws one row into `rect`. Default: fills the row and draws RowText.
    virtual void DrawRow(QPainter& painter, const TListRow& row, const QRect& rect, bool selected);
    // Order of two rows: negative, 0 or positive. Default: 0 (insertion order).
    virtual int CompareRows(const TListRow& a, const TListRow& b) const { return 0; }
    // Text of a row for Copy and the default drawing. Default: empty.
    virtual std::string RowText(const TListRow& row) const { return {}; }
    // A row was double-clicked (or Enter pressed on it). Default: nothing.
    virtual void EvRowDoubleClick(int index) {}

    // Rows. AddRow inserts in sorted position (after equal rows) and returns
    // the index. Indices are 0-based; -1 means none.
    int AddRow(std::unique_ptr<TListRow> row);
    void RemoveRow(int index);
    void ClearList();
    int GetCount() const;
    const TListRow* GetRow(int index) const;
    int GetSelIndex() const;
    void SetSelIndex(int index);  // -1 clears the selection
    void SetTopIndex(int index);  // scrolls `index` to the top

    // The fixed row height in pixels (default: the font's line spacing).
    void SetRowHeight(int height);
    int GetRowHeight() const;

    // Handles Copy (24323) and refuses Undo, Cut, Paste, Delete, Clear All,
    // Add Item and Edit Item (24321-24328): a read-only list changes nothing.
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    QListView* GetListWidget() const;

private:
    class Model;
    class Delegate;
    class Widget;
    Model* model_;
    Widget* window_;
};
