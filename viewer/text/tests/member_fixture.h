#pragma once
// What the tests of the text, picture and external-viewer documents share: a
// scratch folder, a private temporary folder whose path holds a blank, the
// ARC support module of this build, a message box recorder, ARC archives
// written by our own module, and an archive document that members are
// opened from.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corax32.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"
#include "platform/msgbox.h"
#include "test_dir.h"

// The parent of members: an archive document as far as members see it (a
// path and a title).
class ArchiveDoc : public TDocument {
public:
    explicit ArchiveDoc(const std::string& path) {
        SetDocPath(path.c_str());
        Open(0, nullptr);
    }
};

class MemberTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "tmp dir");
        old_box_ = platform::set_message_box_backend([this](const platform::MessageBoxCall& call) {
            boxes.push_back(call);
            return platform::default_answer(call.style);
        });
    }
    void TearDown() override { platform::set_message_box_backend(old_box_); }

    // An ARC archive `name` in the scratch folder holding the given members
    // (name -> bytes), written through the archive access library.
    std::string arc_archive(const std::string& name,
                            const std::map<std::string, std::string>& members) {
        const std::string source = dir.path() + "arc-source-" + name + "/";
        std::filesystem::create_directories(source);
        std::string list;
        for (const auto& [member, bytes] : members) {
            write_file(source + member, bytes);
            list += (list.empty() ? "" : " ") + member;
        }
        const std::string archive = dir.path() + name;
        EXPECT_EQ(CxAppendDirect(nullptr, archive.c_str(), source.c_str(), list.c_str(),
                                 ARF_NOPATHS, nullptr),
                  CX_OK);
        return archive;
    }

    static void write_file(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Opens `path` as a document of `tpl` (a member when `parent` is given)
    // the way the document manager does.
    template <class Doc>
    Doc* open(TDocTemplate& tpl, const std::string& path, TDocument* parent = nullptr) {
        TDocument* doc = tpl.CreateDoc(path.c_str(), parent);
        return doc ? dynamic_cast<Doc*>(doc) : nullptr;
    }

    // The one view of `doc`, as its class.
    template <class View>
    static View* view_of(const TDocument& doc) {
        return doc.GetViews().size() == 1 ? dynamic_cast<View*>(doc.GetViews().front()) : nullptr;
    }

    TestDir dir;
    ScopedEnv tmp_{"TMPDIR", dir.path() + "tmp dir"};
    ScopedEnv modules_{"CORAX_MODULE_PATH", ARC_MODULE_DIR};
    std::vector<platform::MessageBoxCall> boxes;

private:
    platform::MessageBoxBackend old_box_;
};

// Template flags the viewer's templates carry.
constexpr unsigned kViewerTemplateFlags = dtAutoDelete | dtAutoOpen | dtUpdateDir | dtReadOnly;
