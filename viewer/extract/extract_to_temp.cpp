#include "extract_to_temp.h"

#include "corax32.h"
#include "corax32_files.h"
#include "expand_callback.h"
#include "expand_if_compressed.h"
#include "extraction_ui.h"
#include "member_folder.h"
#include "platform/path.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_handle.h"
#include "progress_bar.h"

namespace tolvane {
namespace {

// The main window stays disabled while the archive library works; the
// callback lets events through meanwhile, but no user input reaches it.
class DisabledWhileExtracting {
public:
    explicit DisabledWhileExtracting(QWidget* frame)
        : frame_(frame), was_enabled_(frame && frame->isEnabled()) {
        if (frame_) frame_->setEnabled(false);
    }
    ~DisabledWhileExtracting() {
        if (frame_) frame_->setEnabled(was_enabled_);
    }
    DisabledWhileExtracting(const DisabledWhileExtracting&) = delete;
    DisabledWhileExtracting& operator=(const DisabledWhileExtracting&) = delete;

private:
    QPointer<QWidget> frame_;
    bool was_enabled_;
};

int RunExtraction(const std::string& archive, const std::string& member,
                  const std::string& folder) {
    const ExtractionUi ui = CurrentExtractionUi();
    // A member name with a blank (common in TAR and ZIP archives) would be
    // read as two names: it goes quoted.
    const std::string files = cx_join_files({member});
    ArchiveRequest request{};
    request.dwSize = sizeof request;
    request.hWnd = platform::ui::to_hwnd(ui.frame);
    request.lpstrArchive = archive.c_str();
    request.lpstrFiles = files.c_str();
    request.lpstrDirectory = folder.c_str();
    request.dwFlags = ARF_NOPATHS;
    request.lpfnCallback = ExpandCallback;
    request.hWndProgress = platform::ui::to_hwnd(ui.status_bar);

    const platform::ui::WaitCursor wait;  // the callback turns it through the eight
    int result;
    {
        const DisabledWhileExtracting disabled(ui.frame);
        result = CxExtract(&request);
        ForgetProgressFileName();
        HideProgressBar(ui.status_bar);
    }
    return result;
}

}  // namespace

std::optional<std::string> ExtractToTemp(const std::string& archive, const std::string& member) {
    const std::string name = MemberFileName(member);
    if (name.empty()) return std::nullopt;
    const std::string folder = NewMemberFolder();
    if (folder.empty()) return std::nullopt;
    std::string copy = folder + platform::kSeparator + name;
    const int result = RunExtraction(archive, member, folder);
    if (result != CX_OK || !platform::regular_file_exists(copy) ||
        ExpandIfCompressed(copy) == Expansion::Failed) {
        DeleteMemberCopy(folder + platform::kSeparator + name);
        return std::nullopt;
    }
    return copy;
}

}  // namespace tolvane
