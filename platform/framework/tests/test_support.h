#pragma once
// What the framework's tests share: a small resource table, a message box
// recorder, and a document and views whose behaviour a test sets.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/msgbox.h"
#include "platform/resource_table.h"

// Strings, menus (100 frame, 32582 list edit, 32581 text edit, search and
// a View popup the frame lacks) and accelerators (100) in the shape the
// viewer's tables have.
const platform::ResourceTable& TestResourceTable();
// The two commands of the text menu's View popup.
inline constexpr unsigned kViewFirstCommand = 1310;

// Records every message box while it lives.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    std::vector<platform::MessageBoxCall> calls;

private:
    platform::MessageBoxBackend previous_;
};

// A document whose answers a test sets; it logs what happens to it.
class FakeDoc : public TDocument {
public:
    explicit FakeDoc(TDocument* parent) : TDocument(parent) {}
    ~FakeDoc() override;

    bool Open(int mode, const char* path) override;
    bool Close() override;
    bool CanClose() override;
    bool IsDirty() const override { return dirty; }
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    bool open_ok = true;
    bool close_ok = true;
    bool can_close = true;
    bool dirty = false;
    unsigned handles = 0;  // command this document handles (0: none)
    std::string name;      // for the log

    static std::vector<std::string>* log;  // "open:x", "close:x", "delete:x", ...
    static bool next_open_ok;              // open_ok of documents made by a template
};

// A view with a window (a plain widget) or without one.
class FakeView : public TView {
public:
    FakeView(FakeDoc& doc);
    ~FakeView() override;
    const char* GetViewName() const override { return "Fake View"; }
    QWidget* GetWindow() const override { return window_; }
    bool Initialize() override { return next_initialize_ok; }
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    unsigned handles = 0;
    static bool next_initialize_ok;
    static bool next_with_window;
    static unsigned next_menu;
    static int next_width, next_height;
    static int enable_queries;  // enabler calls on any fake view

private:
    QWidget* window_ = nullptr;
};

using FakeTemplate = TDocTemplateT<FakeDoc, FakeView>;
