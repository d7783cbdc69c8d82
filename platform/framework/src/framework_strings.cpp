/*
 * Looks up the framework's own message texts by id. The application's string resource is used
 * first. When there is no application, or its resources return null for the id, the built-in
 * English text is used instead. An id found in neither place gives an empty string. Several of
 * these texts hold %s or %d conversions that callers fill in.
 */
#include "framework_strings.h"

#include "platform/framework/application.h"
#include "platform/framework/framework_ids.h"

namespace framework_detail {
namespace {

// Built-in English texts, one per id; any id without a case falls to the empty default.
const char* EnglishText(unsigned id) {
    switch (id) {
        case IDS_UNTITLED: return "Document";
        case IDS_UNABLEOPEN: return "Unable to open document.";
        case IDS_UNABLECLOSE: return "Unable to close document.";
        case IDS_READERROR: return "Document read error.";
        case IDS_NOMEMORYFORVIEW: return "Insufficient memory for view.";
        case IDS_DUPLICATEDOC: return "Document already loaded.";
        case IDS_CANNOTFIND: return "Cannot find \"%s\".";
        case IDS_PRINTING: return "Printing";
        case IDS_PRINTINGPAGE: return "Now printing Page %d of";
        case IDS_PRINTINGTITLE: return "'%s' on the";
        case IDS_PRINTINGDEVICE: return "%s on %s";
        case IDS_PRINTINGCANCEL: return "Cancel";
        case IDS_PRNERRORTEMPLATE: return "'%s' not printed. %s.";
        case IDS_PRNOUTOFMEMORY: return "Out of memory";
        case IDS_PRNOUTOFDISK: return "Out of disk space";
        case IDS_PRNCANCEL: return "Printing canceled";
        case IDS_PRNMGRABORT: return "Printing aborted in Print Manager";
        case IDS_PRNGENERROR: return "Error encountered during print";
        case IDS_PRNERRORCAPTION: return "Print Error";
        case IDS_PRNPAGETOOSMALL: return "The page is too small for one line";
        case IDS_PREVIEWTITLE: return "Print Preview";
        case IDS_PREVIEWPAGE: return "Page %d";
        case IDS_PREVIEWPAGES: return "Page %d - %d";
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
        // Only a null result falls back to English; any non-null text from the resources is
        // returned, even when it is empty.
        if (const char* text = app->GetResources().string(id)) return text;
    }
    return EnglishText(id);
}

}  // namespace framework_detail
