#include "framework_strings.h"

#include "platform/framework/application.h"
#include "platform/framework/framework_ids.h"

namespace framework_detail {
namespace {

const char* EnglishText(unsigned id) {
    switch (id) {
        case IDS_UNTITLED: return "Document";
        case IDS_UNABLEOPEN: return "Unable to open document.";
        case IDS_UNABLECLOSE: return "Unable to close document.";
        case IDS_READERROR: return "Document read error.";
        case IDS_NOMEMORYFORVIEW: return "Insufficient memory for view.";
        case IDS_DUPLICATEDOC: return "Document already loaded.";
        case IDS_CANNOTFIND: return "Cannot find \"%s\".";
        case IDS_READONLYBOX: return "&Read only";
        case IDS_FINDCAPTION: return "Find";
        case IDS_REPLACECAPTION: return "Replace";
        case IDS_REPLACEDONE: return "The text is read-only; nothing was replaced.";
        default: return "";
    }
}

}  // namespace

std::string FrameworkString(const TApplication* app, unsigned id) {
    if (app) {
        if (const char* text = app->GetResources().string(id)) return text;
    }
    return EnglishText(id);
}

}  // namespace framework_detail
