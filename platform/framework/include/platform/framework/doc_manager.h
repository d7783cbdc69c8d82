#pragma once
// The document manager (multi-document): the templates in registration
// order, the top-level documents, the framework's template match and the
// File commands New, Open, Close, Save and Save As.
//
// Save (24333) is a real command: enabled only while the active document is
// dirty, it asks that document to Commit(). Save As (24334) is answered
// disabled: no document of this program writes its data anywhere, so a
// save dialog would only pretend to save.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/api.h"
#include "platform/framework/event_handler.h"

class QFileDialog;
class QWidget;
class TApplication;
class TDocTemplate;
class TDocument;
class TView;

// What the open dialog returned: the file and the chosen type.
struct TOpenChoice {
    std::string path;
    TDocTemplate* tpl = nullptr;  // one of the manager's templates
    bool read_only = true;
};

class FRAMEWORK_API TDocManager : public TEventHandler {
public:
    enum class Templates { AdoptRegistered, None };

    // Adopts every template registered so far (TDocTemplate::Registered()),
    // or none; templates can be attached later either way.
    explicit TDocManager(Templates adopt = Templates::AdoptRegistered);
    // Deletes every remaining document (children first).
    ~TDocManager() override;
    TDocManager(const TDocManager&) = delete;
    TDocManager& operator=(const TDocManager&) = delete;

    // ---- Templates
    void AttachTemplate(TDocTemplate& tpl);
    void DetachTemplate(TDocTemplate& tpl);
    const std::vector<TDocTemplate*>& GetTemplates() const { return templates_; }

    // ---- Documents
    const std::vector<TDocument*>& GetDocuments() const { return documents_; }
    // The open top-level document whose path is exactly `path`, or nullptr.
    TDocument* FindDocument(const char* path) const;
    // The document of the active view (see SetActiveViewSource), or nullptr.
    TDocument* GetCurrentDoc() const;
    TView* GetCurrentView() const;

    // Template for a file name. Default: MatchTemplateDefault.
    virtual TDocTemplate* MatchTemplate(const char* path);
    // The framework match: no template when an open top-level document has
    // exactly this path, else the first non-hidden template whose filter
    // matches the name's upper-cased file title.
    TDocTemplate* MatchTemplateDefault(const char* path);

    // ---- File commands
    // Shows the open dialog and opens the chosen file as the chosen type.
    // Returns the new document, or nullptr (cancelled, already loaded,
    // failed to open).
    TDocument* FileOpen();
    // Opens `choice` as the open dialog would after OK: "Document already
    // loaded." (32512) when the path is an open top-level document;
    // otherwise the type and folder are remembered and the file opened.
    TDocument* OpenChoice(const TOpenChoice& choice);
    // Closes the active document: CanClose (children first), then Close and
    // delete; "Unable to close document." (32505) when closing fails.
    bool FileClose(TDocument& doc);
    // A new, untitled document of the first template that is neither
    // read-only nor hidden; nullptr when every template is one of them (the
    // viewer's are all read-only, so File New creates nothing there).
    TDocument* FileNew();
    // Whether any template offers a new document (none marked read-only or
    // hidden); File New does nothing otherwise.
    bool CanCreateNew() const;

    // The dialog the File Open command shows, filled from the templates and
    // the remembered type and folder; the caller owns it.
    QFileDialog* BuildOpenDialog(QWidget* parent) const;
    // Reads the choice out of an accepted dialog built by BuildOpenDialog.
    std::optional<TOpenChoice> ChoiceFromDialog(const QFileDialog& dialog) const;
    // Replaces how the dialog is run (tests): gets the built dialog, returns
    // the choice or nothing for Cancel. Empty function: run it modally.
    using OpenDialogRunner = std::function<std::optional<TOpenChoice>(QFileDialog&)>;
    void SetOpenDialogRunner(OpenDialogRunner runner) { dialog_runner_ = std::move(runner); }
    // The type chosen last (initially the first template).
    TDocTemplate* GetRememberedTemplate() const;
    // The name filter text the dialog shows for a template.
    static std::string FilterText(const TDocTemplate& tpl);

    // ---- Commands: 24331, 24332, 24333, 24334, 24339
    bool EvCommand(unsigned id) override;
    bool EvCommandEnable(TCommandEnabler& ce) override;

    // ---- Wiring
    TApplication* GetApplication() const { return app_; }
    void SetApplication(TApplication* app) { app_ = app; }
    // How the manager finds the active view (the frame's active MDI child).
    void SetActiveViewSource(std::function<TView*()> source) { active_view_ = std::move(source); }
    // The next number for a default title "Document<n>" (1, 2, ...).
    int NextUntitledNumber() { return ++untitled_count_; }

    // Announcements from documents and templates; the defaults tell the
    // application (TApplication::EvNewView / EvCloseView).
    virtual void PostNewView(TView& view);
    virtual void PostCloseView(TView& view);

private:
    friend class TDocTemplate;
    friend class TDocument;

    void AddDocument(TDocument* doc);
    void RemoveDocument(TDocument* doc);
    QWidget* MainWindow() const;

    TApplication* app_ = nullptr;
    std::vector<TDocTemplate*> templates_;
    std::vector<TDocument*> documents_;
    TDocTemplate* remembered_ = nullptr;
    std::function<TView*()> active_view_;
    OpenDialogRunner dialog_runner_;
    int untitled_count_ = 0;
    bool destroying_ = false;
};
