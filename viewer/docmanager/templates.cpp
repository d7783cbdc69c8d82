/*
 * Builds the viewer's eight document templates as static objects and returns them in registration
 * order through document_templates. Each has a description from the built-in string table, a
 * filter, a default extension and the same flags. The archive filter is the archive library's
 * extension string, and the picture filter the graphics library's import extensions. Either
 * becomes empty when its library returns null.
 */
#include "docmanager/templates.h"

#include <string>

#include "corax32.h"
#include "external/reg_document.h"
#include "external/reg_view.h"
#include "extract/file_document.h"
#include "list/list_document.h"
#include "list/list_view.h"
#include "mirv32.h"
#include "picture/bmp_document.h"
#include "picture/bmp_view.h"
#include "platform/framework/doc_template.h"
#include "platform/resources.h"
#include "text/edit_view.h"
#include "tolvane32_resources.h"

namespace tolvane {
namespace {

// Descriptions are read from the built-in table, at most 148 characters.
std::string description(unsigned id) {
    // 149 bytes hold at most 148 characters plus the terminator.
    char text[149];
    platform::load_string(resources::tolvane32.strings, id, text, sizeof text);
    return text;
}

std::string text_or_empty(const char* text) { return text ? text : ""; }

constexpr unsigned kFlags = dtAutoDelete | dtAutoOpen | dtUpdateDir | dtReadOnly;

using ArchiveTemplate = TDocTemplateT<TLZHListDocument, tolvaneListView>;
using TextTemplate = TDocTemplateT<TLZHFileDocument, tolvaneEditView>;
using PictureTemplate = TDocTemplateT<TLZHBmpDocument, TLZHBmpView>;
using ExternalTemplate = TDocTemplateT<TLZHRegDocument, TLZHRegView>;

// Built in this order, which is the registration order.
ArchiveTemplate archives(description(1100), text_or_empty(CxGetExtensionString(0)), "", "LZH",
                         kFlags);
TextTemplate texts(description(1101), "*.TXT;*.DOC", "", "TXT", kFlags);
TextTemplate sources(description(1102), "*.C;*.CPP;*.H;*.PAS", "", "PAS", kFlags);
TextTemplate readmes(description(1103), "*.me;*.diz", "", "ME", kFlags);
// Bitmaps come before the general picture template, so a .BMP name is taken here first, though
// both share the default extension BMP.
PictureTemplate bitmaps(description(1106), "*.BMP", "", "BMP", kFlags);
PictureTemplate pictures(description(1105), text_or_empty(ipGetImportExtensions(IP_DIB | IP_META)),
                         "", "BMP", kFlags);
ExternalTemplate help_files(description(1104), "*.HLP;*.WRI", "", "HLP", kFlags);
// Last, so its *.* pattern catches only names that no earlier template takes; it has no default
// extension.
ExternalTemplate external(description(1107), "*.*", "", "", kFlags);

}  // namespace

const std::array<TDocTemplate*, kTemplateCount>& document_templates() {
    // Built once, on first call; the pointers refer to this file's namespace-scope templates.
    static const std::array<TDocTemplate*, kTemplateCount> all{
        &archives, &texts, &sources, &readmes, &bitmaps, &pictures, &help_files, &external};
    return all;
}

}  // namespace tolvane
