// ipExport: write a picture in any supported output format.
#include <cstring>

#include "file_dialogs.h"
#include "formats/format_table.h"
#include "guard.h"
#include "handles.h"
#include "library_state.h"
#include "metafiles.h"
#include "mirv32.h"
#include "progress/progress.h"

namespace {

// A DIB is wrapped into a metafile first.
int write_metafile(const mirv::PictureFormat& format, const char* file, DWORD flags,
                   IPCALLBACK callback, const IPRENDERSIZE* renderSize, HGLOBAL dib,
                   HMETAFILE metafile) {
    IPPICTUREINFO info{};
    HMETAFILE temporary = nullptr;
    if (!metafile) {
        IPRESULT r = ipDib2Meta(dib, renderSize, &info);
        if (mirv::is_error(r)) return static_cast<int>(r);
        metafile = temporary = mirv::metafile_of(r);
    }
    int result =
        format.write_metafile(file, flags, callback, metafile, temporary ? &info : nullptr);
    if (temporary) mirv::delete_metafile(temporary);
    return result;
}

// A metafile is rendered into a DIB first.
int write_dib(const mirv::PictureFormat& format, const char* file, DWORD flags, IPCALLBACK callback,
              const IPRENDERSIZE* renderSize, HGLOBAL dib, HMETAFILE metafile) {
    IPPICTUREINFO info{};
    HGLOBAL temporary = nullptr;
    if (!dib) {
        IPRESULT r = ipMeta2Dib(metafile, renderSize, &info);
        if (mirv::is_error(r)) return static_cast<int>(r);
        dib = temporary = mirv::dib_of(r);
    }
    int result = format.write_dib(file, flags, callback, dib);
    if (temporary) GlobalFree(temporary);
    return result;
}

// Runs the writer of a type; a type without a writer writes nothing, and
// that is no error.
int dispatch(int type, const char* file, DWORD flags, IPCALLBACK callback,
             const IPRENDERSIZE* renderSize, HGLOBAL dib, HMETAFILE metafile) {
    flags = (flags & ~IP_SHOWERROR) | IP_NOWAIT;
    const mirv::PictureFormat* format = mirv::format_of_type(type);
    if (format && format->write_metafile)
        return write_metafile(*format, file, flags, callback, renderSize, dib, metafile);
    if (format && format->write_dib)
        return write_dib(*format, file, flags, callback, renderSize, dib, metafile);
    return 0;
}

// Asks for the file to write, starting from the caller's name. The choice
// reaches the caller's buffer only when the user makes one. Every entry is
// offered: a DIB is wrapped into a metafile, and a metafile rendered (at
// its own extent when there is no render size) into a DIB.
// The chosen name goes back when the caller's 128 characters hold it; a
// name cut to fit would be another file's.
int ask_file(char* fileName, char (&chosen)[mirv::kDialogNameSize], DWORD& flags, HWND parent,
             HGLOBAL dib, HMETAFILE metafile) {
    if (fileName) std::strncpy(chosen, fileName, sizeof chosen - 1);
    int type = mirv::ask_file_to_save(parent, chosen, dib, &flags, true, true, metafile);
    if (type != 0 && fileName && std::strlen(chosen) < mirv::kCallerNameSize)
        std::strcpy(fileName, chosen);
    return type;
}

int export_picture(char* fileName, DWORD flags, IPCALLBACK callback, int type, HWND parent,
                   const IPRENDERSIZE* renderSize, HGLOBAL dib, HMETAFILE metafile) {
    int error = 0;
    if ((!dib && !metafile) || (!(flags & IP_DIALOG) && !fileName) ||
        ((flags & IP_DIALOG) && !parent))
        error = IPE_PARAMS;
    mirv::library_state().quiet = (flags & IP_QUIET) != 0;
    char chosen[mirv::kDialogNameSize] = {};
    const char* file = fileName;
    if (!error && (flags & IP_DIALOG)) {
        type = ask_file(fileName, chosen, flags, parent, dib, metafile);
        file = chosen;
    }
    bool began = false;
    if (!error && type != 0 && !(flags & IP_NOWAIT)) {
        error = mirv::progress::begin(parent, callback);
        began = error == 0;
    }
    if (!error && type != 0)
        error = dispatch(type, file, flags, callback, renderSize, dib, metafile);
    if (error && (flags & IP_SHOWERROR)) ipErrorMsg(error);
    if (began) mirv::progress::end();
    return error;
}

}  // namespace

extern "C" int ipExport(char* fileName, DWORD flags, IPCALLBACK callback, int type, HWND parent,
                        const IPRENDERSIZE* renderSize, HGLOBAL dib, HMETAFILE metafile) {
    return mirv::guarded(IPE_PARAMS, [&] {
        return export_picture(fileName, flags, callback, type, parent, renderSize, dib, metafile);
    });
}
