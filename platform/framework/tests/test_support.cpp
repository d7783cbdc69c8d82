/*
 * Supplies the resource table that the framework tests build applications from, and the bodies of
 * the message-box recorder and the fake document and view. FakeDoc and FakeView are steered by
 * static switches (next_open_ok, next_initialize_ok, next_with_window, next_menu, next_width,
 * next_height). Each switch is read when an object is opened, initialised or constructed, so a
 * test must set it before a template makes the object. While the shared static log pointer is set,
 * each fake appends an entry for each event it sees. This lets a test compare the exact order of
 * opens, closes and deletions.
 */
#include "test_support.h"

#include <QWidget>

#include "platform/framework/framework_ids.h"

namespace {

using platform::MENU_GRAYED;
using platform::MENU_POPUP;
using platform::MENU_SEPARATOR;

// Command ids map to hint texts, and the IDS_ entries are the texts the framework's message boxes
// show, such as "Unable to open document." under a document's title.
const platform::StringResource kStrings[] = {
    {CM_FILENEW, "Create a new document"},
    {CM_FILEOPEN, "Open an existing document"},
    {CM_EDITCOPY, "Copy the selection to the clipboard"},
    {IDS_UNTITLED, "Dokument"},  // not the built-in English text: proves the lookup
    {IDS_UNABLEOPEN, "Unable to open document."},
    {IDS_UNABLECLOSE, "Unable to close document."},
    {IDS_DUPLICATEDOC, "Document already loaded."},
};

// The last field is 0 on each popup and 1 on the entries under it. The frame menu holds five
// popups: File, Edit, Search, Window and Help.
const platform::MenuItem kFrameMenu[] = {
    {0, "&File", MENU_POPUP, 0},
    {CM_FILENEW, "&New", 0, 1},
    {CM_FILEOPEN, "&Open...\t^O", 0, 1},
    {CM_FILECLOSE, "&Close", 0, 1},
    {0, nullptr, MENU_SEPARATOR, 1},
    {CM_FILESAVE, "&Save", MENU_GRAYED, 1},
    {0, "&Edit", MENU_POPUP, 0},
    {CM_EDITUNDO, "&Undo\tAlt+BkSp", MENU_GRAYED, 1},
    {0, nullptr, MENU_SEPARATOR, 1},
    {CM_EDITCOPY, "&Copy\tCtrl+Ins", MENU_GRAYED, 1},
    {1301, "&Add Files\tIns", 0, 1},
    {0, "&Search", MENU_POPUP, 0},
    {CM_EDITFIND, "&Find...", 0, 1},
    {CM_EDITFINDNEXT, "&Next\tF3", MENU_GRAYED, 1},
    {0, "&Window", MENU_POPUP, 0},
    {CM_CASCADECHILDREN, "&Cascade", 0, 1},
    {CM_TILECHILDREN, "&Tile", 0, 1},
    {CM_ARRANGEICONS, "Arrange &Icons", 0, 1},
    {CM_CLOSECHILDREN, "C&lose All", 0, 1},
    {0, "&Help", MENU_POPUP, 0},
    {2009, "&About...", 0, 1},
};

const platform::MenuItem kListMenu[] = {
    {0, "&Edit", MENU_POPUP, 0},
    {CM_EDITUNDO, "&Undo\tCtrl+Z", 0, 1},
    {CM_EDITDELETE, "&Delete\tDel", 0, 1},
    {1301, "&Add Files\tIns", 0, 1},
};

// The last two entries use kViewFirstCommand and the id after it, which are the View popup's two
// commands named in the header.
const platform::MenuItem kTextMenu[] = {
    {0, "&Edit", MENU_POPUP, 0},           {CM_EDITCOPY, "C&opy\tCtrl+C", 0, 1},
    {0, "&Search", MENU_POPUP, 0},         {CM_EDITFIND, "&Find...", 0, 1},
    {CM_EDITREPLACE, "&Replace...", 0, 1}, {0, "&View", MENU_POPUP, 0},
    {kViewFirstCommand, "&First", 0, 1},   {kViewFirstCommand + 1, "&Second", 0, 1},
};

// Each entry pairs a menu id with its items. std::size keeps each count in step with its array
// when items are added or removed.
const platform::MenuResource kMenus[] = {
    {100, kFrameMenu, std::size(kFrameMenu)},
    {32581, kTextMenu, std::size(kTextMenu)},
    {32582, kListMenu, std::size(kListMenu)},
};

// Each entry gives flag bits, a key value and the command it sends; this table is filed under id
// 100, the same id as the frame menu.
const platform::AcceleratorEntry kAccelerators[] = {
    {platform::ACCEL_VIRTKEY, 0x2E, CM_EDITDELETE},
    {platform::ACCEL_VIRTKEY | platform::ACCEL_CONTROL, 0x2D, CM_EDITCOPY},
    {platform::ACCEL_VIRTKEY | platform::ACCEL_ALT, 0x08, CM_EDITUNDO},
    {platform::ACCEL_VIRTKEY, 0x72, CM_EDITFINDNEXT},
    {0, 15, CM_FILEOPEN},
};

const platform::AcceleratorTable kAcceleratorTables[] = {
    {100, kAccelerators, std::size(kAccelerators)},
};

}  // namespace

const platform::ResourceTable& TestResourceTable() {
    // A function-local static is built once on first call and lives until the program exits. This
    // keeps every Resources object that refers to it valid. The two trailing null pointers with
    // zero counts leave those table kinds empty.
    static const platform::ResourceTable table{{kStrings, std::size(kStrings)},
                                               kMenus,
                                               std::size(kMenus),
                                               kAcceleratorTables,
                                               std::size(kAcceleratorTables),
                                               nullptr,
                                               0,
                                               nullptr,
                                               0};
    return table;
}

MessageBoxRecorder::MessageBoxRecorder() {
    // The earlier backend is saved before the recording one is installed. Each call is recorded
    // and answered with the default answer for its style, so the code under test carries on
    // without a user.
    previous_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
        calls.push_back(call);
        return platform::default_answer(call.style);
    });
}

// Puts back the backend that was active before, so recorders nested in a test unwind in reverse
// order.
MessageBoxRecorder::~MessageBoxRecorder() { platform::set_message_box_backend(previous_); }

std::vector<std::string>* FakeDoc::log = nullptr;
bool FakeDoc::next_open_ok = true;

FakeDoc::~FakeDoc() {
    if (log) log->push_back("delete:" + name);
}

bool FakeDoc::Open(int mode, const char* path) {
    // open_ok is copied from next_open_ok at open time, so one setting applies to every document
    // opened after it.
    open_ok = next_open_ok;
    // A name set by the test is kept; otherwise the document's title labels the log entries.
    if (name.empty()) name = GetTitle();
    if (log) log->push_back("open:" + name);
    // The base Open runs only when open_ok is true.
    return open_ok && TDocument::Open(mode, path);
}

bool FakeDoc::Close() {
    if (log) log->push_back("close:" + name);
    // A refused close is still logged, but the base Close never runs.
    if (!close_ok) return false;
    return TDocument::Close();
}

bool FakeDoc::CanClose() {
    // If the base CanClose refuses, nothing is logged and can_close is never consulted.
    if (!TDocument::CanClose()) return false;
    if (log) log->push_back("canclose:" + name);
    return can_close;
}

bool FakeDoc::EvCommand(unsigned id) {
    if (id != handles) return false;
    if (log) log->push_back("doc:" + std::to_string(id));
    return true;
}

bool FakeDoc::EvCommandEnable(TCommandEnabler& ce) {
    if (ce.GetId() != handles) return false;
    ce.Enable(true);
    return true;
}

bool FakeView::next_initialize_ok = true;
bool FakeView::next_with_window = true;
unsigned FakeView::next_menu = 0;
int FakeView::next_width = 0;
int FakeView::enable_queries = 0;
int FakeView::next_height = 0;

// The static switches are read here, once, so changing them later does not affect views already
// made.
FakeView::FakeView(FakeDoc& doc) : TView(doc) {
    if (next_with_window) window_ = new QWidget;
    SetMenuId(next_menu);
    SetPreferredSize(next_width, next_height);
}

FakeView::~FakeView() {
    if (FakeDoc::log) FakeDoc::log->push_back("view-delete");
    // The widget, which is null for a view made without a window, is handed to ReleaseWindow.
    ReleaseWindow(window_);
}

bool FakeView::EvCommand(unsigned id) {
    if (id != handles) return false;
    if (FakeDoc::log) FakeDoc::log->push_back("view:" + std::to_string(id));
    return true;
}

bool FakeView::EvCommandEnable(TCommandEnabler& ce) {
    // Counted before the id check, so queries this view does not handle are counted too.
    ++enable_queries;
    if (ce.GetId() != handles) return false;
    ce.Enable(true);
    return true;
}
