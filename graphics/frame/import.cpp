// ipImport and ipImportExt: read any supported file and deliver the kind
// of picture the caller takes.
#include <cstring>
#include <string>

#include "file_dialogs.h"
#include "formats/format_table.h"
#include "guard.h"
#include "handles.h"
#include "library_state.h"
#include "metafiles.h"
#include "mirv32.h"
#include "progress/progress.h"

namespace {

struct Imported {
    int error = 0;
    HGLOBAL dib = nullptr;
    HMETAFILE metafile = nullptr;
};

Imported take(IPRESULT r, bool is_metafile) {
    Imported out;
    if (mirv::is_error(r))
        out.error = static_cast<int>(r);
    else if (is_metafile)
        out.metafile = mirv::metafile_of(r);
    else
        out.dib = mirv::dib_of(r);
    return out;
}

// Runs the reader of a type; a type without a reader is a parameter error.
Imported dispatch(int type, const char* file, DWORD flags, IPCALLBACK callback,
                  IPPICTUREINFO* info) {
    flags |= IP_NOWAIT;
    if (type == IPT_FLT)
        return take(ipFlt2Meta(file, mirv::library_state().filter_path, flags, callback, info),
                    true);
    const mirv::PictureFormat* format = mirv::format_of_type(type);
    if (format && format->read_metafile)
        return take(format->read_metafile(file, flags, callback, info), true);
    if (format && format->read_dib) return take(format->read_dib(file, flags, callback), false);
    return {IPE_PARAMS, nullptr, nullptr};
}

// Hands over the kind the caller accepts, converting when needed.
void deliver(Imported& got, DWORD flags, const IPRENDERSIZE* renderSize, IPPICTUREINFO* info) {
    if (got.metafile && !(flags & IP_META)) {
        IPRESULT r = ipMeta2Dib(got.metafile, renderSize, info);
        mirv::delete_metafile(got.metafile);
        got.metafile = nullptr;
        if (mirv::is_error(r))
            got.error = static_cast<int>(r);
        else
            got.dib = mirv::dib_of(r);
    } else if (got.dib && !(flags & IP_DIB)) {
        IPRESULT r = ipDib2Meta(got.dib, renderSize, info);
        GlobalFree(got.dib);
        got.dib = nullptr;
        if (mirv::is_error(r))
            got.error = static_cast<int>(r);
        else
            got.metafile = mirv::metafile_of(r);
    }
}

// The name buffer of the open dialog: the caller's name, as far as it fits.
struct DialogName {
    char text[mirv::kDialogNameSize] = {};
    explicit DialogName(const char* initial) {
        if (initial) std::strncpy(text, initial, sizeof text - 1);
    }
};

// Every group is offered whatever kind the caller takes: a DIB is wrapped
// into a metafile, and a metafile rendered (at its own extent when there is
// no render size) into a DIB.
int ask_file(HWND parent, DialogName& name) {
    return mirv::ask_file_to_open(parent, name.text, mirv::library_state().filter_path, true, true);
}

DWORD accepted_kinds(DWORD flags, const HGLOBAL* dib, const HMETAFILE* metafile) {
    if (!dib) flags &= ~IP_DIB;
    if (!metafile) flags &= ~IP_META;
    if (!(flags & (IP_DIB | IP_META))) {
        if (dib) flags |= IP_DIB;
        if (metafile) flags |= IP_META;
    }
    return flags;
}

int import_ext(HGLOBAL* dib, HMETAFILE* metafile, char* fileName, DWORD flags, IPCALLBACK callback,
               int type, HWND parent, const IPRENDERSIZE* renderSize, IPPICTUREINFO* info) {
    flags = accepted_kinds(flags, dib, metafile);
    mirv::library_state().quiet = (flags & IP_QUIET) != 0;
    int error = 0;
    if (!(flags & (IP_DIB | IP_META)) || (!(flags & IP_DIALOG) && !fileName) ||
        ((flags & IP_DIALOG) && !parent))
        error = IPE_PARAMS;

    // "file;name" reads file under the type of name.
    std::string file = fileName ? fileName : "";
    std::string type_name = file;
    if (std::size_t semi = file.find(';'); semi != std::string::npos) {
        type_name = file.substr(semi + 1);
        file.resize(semi);
    }
    DialogName chosen(fileName);
    if (!error) {
        if (flags & IP_DIALOG) {
            type = ask_file(parent, chosen);
            file = chosen.text;
        } else if (type == 0)
            type = ipTypFromName(type_name.c_str(), mirv::library_state().filter_path);
    }
    bool began = false;
    if (!error && type != 0 && !(flags & IP_NOWAIT)) {
        error = mirv::progress::begin(parent, callback);
        began = error == 0;
    }
    IPPICTUREINFO own{};
    if (!info) info = &own;
    std::memset(info, 0, sizeof *info);

    Imported got;
    if (!error && type != 0) {
        got = dispatch(type, file.c_str(), flags, callback, info);
        if (!got.error) deliver(got, flags, renderSize, info);
        error = got.error;
    }
    if (error && (flags & IP_SHOWERROR)) {
        ipErrorMsg(error);
        error = 0;
    }
    if (began) mirv::progress::end();
    if (dib) *dib = got.dib;
    if (metafile) *metafile = got.metafile;
    // The chosen name goes back when the caller's 128 characters hold it;
    // a name cut to fit would be another file's.
    if ((flags & IP_DIALOG) && fileName && (got.dib || got.metafile) &&
        std::strlen(chosen.text) < mirv::kCallerNameSize)
        std::strcpy(fileName, chosen.text);
    return error;
}

}  // namespace

extern "C" {

int ipImportExt(HGLOBAL* dib, HMETAFILE* metafile, char* fileName, DWORD flags, IPCALLBACK callback,
                int type, HWND parent, const IPRENDERSIZE* renderSize, IPPICTUREINFO* info, int) {
    return mirv::guarded(IPE_PARAMS, [&] {
        return import_ext(dib, metafile, fileName, flags, callback, type, parent, renderSize, info);
    });
}

int ipImport(HGLOBAL* dib, HMETAFILE* metafile, char* fileName, DWORD flags, IPCALLBACK callback,
             int type, HWND parent, const IPRENDERSIZE* renderSize) {
    IPPICTUREINFO info{};
    return ipImportExt(dib, metafile, fileName, flags, callback, type, parent, renderSize, &info,
                       0);
}

}  // extern "C"
