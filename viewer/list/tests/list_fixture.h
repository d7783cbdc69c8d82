#pragma once
// Surroundings of a list test: a scratch folder (also the temporary
// directory), the ARC module of the build and a fake LZH module serving text
// files as listings, an application with the viewer's resources and a
// document manager with templates of the test's own, and a message box
// recorder with scripted answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corax32.h"
#include "corax32_files.h"
#include "corax32_list.h"
#include "list_document.h"
#include "list_view.h"
#include "listing/listing_reader.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_manager.h"
#include "platform/framework/doc_template.h"
#include "platform/msgbox.h"
#include "test_dir.h"
#include "tolvane32_resources.h"

// A member document that only records how it was asked to open (and then
// refuses, so that it makes no view).
class RecordingDoc : public TDocument {
public:
    struct Opening {
        std::string path;
        TDocument* parent;
    };
    explicit RecordingDoc(TDocument* parent) : TDocument(parent) {}
    bool Open(int mode, const char* path) override {
        openings.push_back({path ? path : GetDocPath(), GetParentDoc()});
        return false;
    }
    static inline std::vector<Opening> openings;
};

class NoView : public TView {
public:
    explicit NoView(RecordingDoc& doc) : TView(doc) {}
    const char* GetViewName() const override { return "No View"; }
};

// The framework's match, except that a name without a dot goes to the
// text template, as the viewer's routing does.
class TestDocManager : public TDocManager {
public:
    explicit TestDocManager(TDocTemplate& text) : TDocManager(Templates::None), text_(text) {}
    TDocTemplate* MatchTemplate(const char* path) override {
        if (std::string_view(path).find('.') == std::string_view::npos) return &text_;
        return TDocManager::MatchTemplate(path);
    }

private:
    TDocTemplate& text_;
};

using ListTemplate = TDocTemplateT<TLZHListDocument, tolvaneListView>;
using MemberTemplate = TDocTemplateT<RecordingDoc, NoView>;

class ListTest : public ::testing::Test {
protected:
    static constexpr unsigned kFlags = dtAutoDelete | dtAutoOpen | dtUpdateDir | dtReadOnly;

    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "tmp");
        std::filesystem::create_directories(dir.path() + "src");
        auto manager = std::make_unique<TestDocManager>(texts);
        for (TDocTemplate* tpl :
             {static_cast<TDocTemplate*>(&archives), static_cast<TDocTemplate*>(&texts),
              static_cast<TDocTemplate*>(&sources), static_cast<TDocTemplate*>(&bitmaps),
              static_cast<TDocTemplate*>(&help)})
            manager->AttachTemplate(*tpl);
        app.SetDocManager(std::move(manager));
        RecordingDoc::openings.clear();
        old_box_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
            boxes.push_back(call);
            if (answers.empty()) return platform::default_answer(call.style);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        app.SetDocManager(nullptr);  // the documents go while the templates live
        platform::set_message_box_backend(old_box_);
    }

    // ---- Archives
    // A source file in the scratch folder's "src/" folder.
    std::string source(const std::string& name, const std::string& content) {
        return dir.file("src/" + name, content);
    }
    // An ARC archive made by the ARC module from `files` (name -> content).
    std::string arc(const std::string& name, const std::map<std::string, std::string>& files) {
        const std::string path = dir.path() + name;
        for (const auto& [file, content] : files) {
            const std::string entry = cx_join_files({source(file, content)});
            EXPECT_EQ(
                CxAppendDirect(nullptr, path.c_str(), nullptr, entry.c_str(), ARF_NOPATHS, nullptr),
                CX_OK)
                << file;
        }
        return path;
    }
    // An archive of the fake LZH module: a text file holding its listing.
    std::string fake(const std::string& name, const std::string& listing) {
        return dir.file(name, listing);
    }
    // The member names the archive library lists for `path`.
    static std::vector<std::string> members(const std::string& path) {
        ArchiveRequest request{};
        request.lpstrArchive = path.c_str();
        request.dwFlags = ARF_NOPATHS;
        std::string listing;
        EXPECT_EQ(cx_list_whole(&request, &listing), CX_OK);
        std::vector<std::string> names;
        for (std::string_view row : corax::listing_rows(listing))
            names.emplace_back(corax::listing_member_name(row));
        return names;
    }
    static std::string bytes_of(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // ---- Documents and views
    // A top-level list document for `path` with its view; nullptr on failure.
    TLZHListDocument* open_list(const std::string& path) {
        return dynamic_cast<TLZHListDocument*>(archives.CreateDoc(path.c_str()));
    }
    static tolvaneListView* view_of(TDocument* doc) {
        if (!doc || doc->GetViews().empty()) return nullptr;
        return dynamic_cast<tolvaneListView*>(doc->GetViews().front());
    }
    static std::vector<std::string> names(const tolvaneListView& view) {
        std::vector<std::string> out;
        for (int i = 0; i < view.GetCount(); ++i) out.emplace_back(view.GetLine(i)->Name());
        return out;
    }
    static int index_of(const tolvaneListView& view, const std::string& name) {
        for (int i = 0; i < view.GetCount(); ++i)
            if (view.GetLine(i)->Name() == name) return i;
        return -1;
    }

    // ---- Surroundings
    TestDir dir;
    ScopedEnv tmp_{"TMPDIR", dir.path() + "tmp"};
    ScopedEnv modules_{"CORAX_MODULE_PATH", std::string(FAKE_MODULE_DIR) + ":" + MODULE_DIR};
    ScopedEnv log_{"LIST_FAKE_LOG", dir.path() + "module.log"};

    // Templates before the application: its documents refer to them.
    ListTemplate archives{"Archives", "*.ARC;*.LZH", "", "LZH", kFlags};
    MemberTemplate texts{"Text", "*.TXT;*.DOC", "", "TXT", kFlags};
    MemberTemplate sources{"Source", "*.C;*.CPP;*.H;*.PAS", "", "PAS", kFlags};
    MemberTemplate bitmaps{"Bitmap", "*.BMP", "", "BMP", kFlags};
    MemberTemplate help{"Help", "*.HLP;*.WRI", "", "HLP", kFlags};
    platform::Resources resources{resources::tolvane32};
    TApplication app{"list test", resources};

    std::vector<platform::MessageBoxCall> boxes;
    std::deque<int> answers;

private:
    platform::MessageBoxBackend old_box_;
};
