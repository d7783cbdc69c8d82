#pragma once
// The view of a file shown by another program: constructing it starts the
// program the desktop associates with the document's path, with that path
// as its one argument. The view has no window; the viewer neither waits for
// the program nor ends it. Nothing is shown when no program is associated
// or the program does not start.
#include "platform/framework/view.h"

class TLZHRegDocument;

class TLZHRegView : public TView {
public:
    explicit TLZHRegView(TLZHRegDocument& doc);

    const char* GetViewName() const override { return "TLZHRegView"; }
    // There is no window to title.
    bool SetDocTitle(const std::string& title, int index) override { return true; }

    // Whether the program was started (kept for the record; nothing acts on it).
    bool GetStartResult() const { return start_result_; }

private:
    static bool StartAssociatedProgram(const std::string& path);

    bool start_result_;
};
