// mirv: picture information and conversion from the shell, through the
// exported functions of mirv32 only.
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "metafile_support.h"
#include "mirv32.h"
#include "platform/held_file.h"

namespace {

// Started by a command that may meet a metafile; null otherwise.
const mirv::cli::MetafileSupport* metafiles = nullptr;

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: mirv info FILE [--type T]\n"
    "       mirv convert IN OUT [--type T] [--in-type T] [--render WxH]\n"
    "                    [--quality 10|20|40|60|80] [--full-colour]\n"
    "                    [--compression none|lzw|packbits|mh|g3|g4|auto]\n"
    "       mirv --help\n"
    "\n"
    "info     prints type, size, depth, colours and resolution of a picture;\n"
    "         --type gives its type when its name has no or a wrong extension\n"
    "convert  reads IN and writes OUT; the output type comes from OUT's\n"
    "         extension or from --type (WMF, BMP, ... or a type number), the\n"
    "         input type from IN's extension or from --in-type;\n"
    "         --render gives the bitmap size for vector pictures;\n"
    "         --quality sets the JPEG quality step (default 75);\n"
    "         --compression sets the coding of a TIFF file (default none;\n"
    "         auto: LZW, or PackBits for bilevel pictures) or of a fax page\n"
    "         (default g4); OUT of type FAX (--type FAX or the extension\n"
    "         .fax) is a raw fax page;\n"
    "         --full-colour reads colour JPEG files with all their colours\n"
    "         instead of 256\n";

// The JPEG reader keeps full colour with this bit of its flags.
constexpr DWORD kFullColour = 0x8000;

int usage_error(const char* why) {
    std::fprintf(stderr, "mirv: %s\n%s", why, kUsage);
    return kExitUsage;
}

int failure(int code) {
    std::fprintf(stderr, "mirv: %s\n", ipErrorText(code));
    return kExitError;
}

std::optional<int> parse_type(const std::string& text) {
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0')
        return number > 0 ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    int type = ipTypFromName(("x." + text).c_str(), nullptr);
    return type ? std::optional<int>(type) : std::nullopt;
}

// The flag bits of a JPEG quality step of the save dialog's list.
std::optional<DWORD> parse_quality(const std::string& text) {
    static constexpr struct {
        const char* step;
        DWORD bits;
    } kSteps[] = {{"10", 0x1000}, {"20", 0x2000}, {"40", 0x4000}, {"60", 0x6000}, {"80", 0x8000}};
    for (const auto& s : kSteps)
        if (text == s.step) return s.bits;
    return std::nullopt;
}

// The flag bits of a TIFF or fax coding: the save dialog's selector, or
// IP_OPTIONS for the writer's own choice.
std::optional<DWORD> parse_compression(const std::string& text) {
    static constexpr struct {
        const char* name;
        DWORD bits;
    } kCodings[] = {{"none", 0x20}, {"lzw", 0x40},      {"mh", 0x60},        {"g3", 0x80},
                    {"g4", 0xA0},   {"packbits", 0xC0}, {"auto", IP_OPTIONS}};
    for (const auto& c : kCodings)
        if (strcasecmp(text.c_str(), c.name) == 0) return c.bits;
    return std::nullopt;
}

// Whether a type name or file name means a raw fax page, which has no type
// code of its own.
bool names_fax_type(const std::string& text) { return strcasecmp(text.c_str(), "FAX") == 0; }
bool names_fax_file(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return dot != std::string::npos && names_fax_type(file.substr(dot + 1));
}

std::optional<IPRENDERSIZE> parse_size(const std::string& text) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0)
        return std::nullopt;
    return IPRENDERSIZE{w, h};
}

bool is_raster(int type) {
    const mirv::PictureFormat* format = mirv::format_of_type(type);
    return format && format->kind == mirv::PictureKind::raster;
}

const char* type_name(int type) {
    const mirv::PictureFormat* format = mirv::format_of_type(type);
    return format ? format->name : "unknown";
}

int fail(const std::string& why) {
    std::fprintf(stderr, "mirv: %s\n", why.c_str());
    return kExitError;
}

// The type a file is read as: the one given, else the one its name tells;
// an empty answer after printing why there is none.
std::optional<int> readable_type(const std::string& file, std::optional<int> given) {
    char filter[260] = {};
    const int type = given ? *given : ipTypFromName(file.c_str(), filter);
    // An installed import filter reads it; the library finds it again by
    // the name when it reads the file.
    if (type == IPT_FLT && !given) return type;
    const mirv::PictureFormat* format = mirv::format_of_type(type);
    if (!format) {
        fail(type ? "unknown picture type " + std::to_string(type)
                  : "unknown picture type of " + file + ": give its type with --type");
        return std::nullopt;
    }
    if (!format->has_reader()) {
        fail(std::string("cannot read ") + format->name + " pictures");
        return std::nullopt;
    }
    return type;
}

// A picture read from `file` as `type`. The library would read a ';' in the
// name as the start of a type name, so the file is named by its descriptor.
struct Picture {
    int error = 0;
    HGLOBAL dib = nullptr;
    HMETAFILE metafile = nullptr;
    IPPICTUREINFO info{};

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        if (dib) GlobalFree(dib);
        if (metafile && metafiles) metafiles->release(metafile);
    }
};

void read_picture(const std::string& file, int type, const IPRENDERSIZE* render, DWORD flags,
                  Picture& out) {
    platform::HeldFile held(file);
    std::vector<char> name(held.name().begin(), held.name().end());
    name.push_back('\0');
    // A file that cannot be opened goes by its own name, so that the reader
    // reports it as it reports any missing file.
    if (!held.is_open()) name.assign(file.c_str(), file.c_str() + file.size() + 1);
    // A file of an installed filter goes with its own name as the name for
    // the type, so that the library looks the filter up.
    if (type == IPT_FLT && held.is_open()) {
        name.pop_back();
        name.push_back(';');
        name.insert(name.end(), file.c_str(), file.c_str() + file.size() + 1);
        type = 0;
    }
    out.error = ipImportExt(&out.dib, &out.metafile, name.data(), IP_DIB | IP_META | flags, nullptr,
                            type, nullptr, render, &out.info, 0);
    if (!out.error && !out.dib && !out.metafile) out.error = IPE_PARAMS;
}

void print_dib(HGLOBAL dib) {
    auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    unsigned colours = h->biClrUsed ? h->biClrUsed : (h->biBitCount <= 8 ? 1u << h->biBitCount : 0);
    std::printf("kind: bitmap\nsize: %d x %d\ndepth: %u bits\ncolours: %u\n",
                static_cast<int>(h->biWidth), static_cast<int>(h->biHeight),
                static_cast<unsigned>(h->biBitCount), colours);
    if (h->biXPelsPerMeter || h->biYPelsPerMeter)
        std::printf("resolution: %d x %d pixels per metre (%.0f x %.0f dpi)\n",
                    static_cast<int>(h->biXPelsPerMeter), static_cast<int>(h->biYPelsPerMeter),
                    h->biXPelsPerMeter * 0.0254, h->biYPelsPerMeter * 0.0254);
    else
        std::printf("resolution: unknown\n");
    GlobalUnlock(dib);
}

void print_metafile(HMETAFILE mf, const IPPICTUREINFO& info) {
    std::printf("kind: metafile\nbytes: %u\n", metafiles ? metafiles->byte_count(mf) : 0u);
    std::printf("box: %d %d %d %d\n", info.left, info.top, info.right, info.bottom);
    if (info.inch)
        std::printf("resolution: %u units per inch\n", static_cast<unsigned>(info.inch));
    else
        std::printf("resolution: unknown\n");
}

struct Options {
    std::vector<std::string> files;
    std::optional<int> type;
    std::optional<int> in_type;
    std::optional<IPRENDERSIZE> size;
    bool fax = false;  // --type FAX
    DWORD read_flags = 0;
    DWORD write_flags = 0;
};

// Parses files and options; a usage error's text, or empty.
std::string parse_options(const std::vector<std::string>& args, bool with_output, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const bool known = option == "--type" || (with_output && option == "--in-type") ||
                           (with_output && option == "--render");
        if (known) {
            if (i + 1 >= args.size()) return "option without a value";
            const std::string& value = args[++i];
            std::optional<int>& type = option == "--in-type" ? o.in_type : o.type;
            if (with_output && option == "--type" && names_fax_type(value)) {
                o.fax = true;
                type.reset();
            } else if (option != "--render" && !(type = parse_type(value))) {
                return "unknown type";
            }
            if (option == "--render" && !(o.size = parse_size(value)))
                return "render size must be WxH";
        } else if (with_output && option == "--quality") {
            if (i + 1 >= args.size()) return "option without a value";
            std::optional<DWORD> bits = parse_quality(args[++i]);
            if (!bits) return "quality must be 10, 20, 40, 60 or 80";
            o.write_flags = (o.write_flags & ~IP_QUALITYMASK) | *bits;
        } else if (with_output && option == "--compression") {
            if (i + 1 >= args.size()) return "option without a value";
            std::optional<DWORD> bits = parse_compression(args[++i]);
            if (!bits) return "compression must be none, lzw, packbits, mh, g3, g4 or auto";
            o.write_flags = (o.write_flags & ~(IP_TIFFMASK | IP_OPTIONS)) | *bits;
        } else if (with_output && option == "--full-colour") {
            o.read_flags |= kFullColour;
        } else if (option.rfind("--", 0) == 0) {
            return "unknown option";
        } else {
            o.files.push_back(option);
        }
    }
    return {};
}

int info(const std::vector<std::string>& args) {
    Options o;
    if (std::string why = parse_options(args, false, o); !why.empty())
        return usage_error(why.c_str());
    if (o.files.size() != 1) return usage_error("info takes one file");
    const std::string& name = o.files[0];
    std::optional<int> type = readable_type(name, o.type);
    if (!type) return kExitError;
    Picture pic;
    read_picture(name, *type, nullptr, 0, pic);
    if (pic.error) return failure(pic.error);
    std::printf("file: %s\ntype: %s\n", name.c_str(), type_name(*type));
    if (pic.dib) print_dib(pic.dib);
    if (pic.metafile) print_metafile(pic.metafile, pic.info);
    return 0;
}

// Writes the picture as a raw fax page; a metafile is drawn into a bitmap
// first.
int write_fax(const std::string& file, DWORD flags, const IPRENDERSIZE* render, Picture& pic) {
    if (!pic.dib) {
        IPRESULT r = ipMeta2Dib(pic.metafile, render, &pic.info);
        if (r >= 0 && r <= IPE_LAST + 1) return failure(static_cast<int>(r));
        pic.dib = reinterpret_cast<HGLOBAL>(r);
    }
    int r = ipDib2Fax(file.c_str(), flags, nullptr, pic.dib);
    return r ? failure(r) : 0;
}

int convert(const std::vector<std::string>& args) {
    Options o;
    if (std::string why = parse_options(args, true, o); !why.empty())
        return usage_error(why.c_str());
    if (o.files.size() != 2) return usage_error("convert takes an input and an output file");
    const bool fax = o.fax || (!o.type && names_fax_file(o.files[1]));
    int out_type = o.type ? *o.type : ipTypFromName(o.files[1].c_str(), nullptr);
    if (!out_type && !fax) return usage_error("no output type: give --type or a known extension");
    // Checked before anything is read, so that no old output file of the
    // name can pass for the conversion's.
    const mirv::PictureFormat* out_format = mirv::format_of_type(out_type);
    if (!fax && !out_format) return fail("unknown picture type " + std::to_string(out_type));
    if (!fax && !out_format->has_writer())
        return fail(std::string("cannot write ") + out_format->name + " pictures");
    std::optional<int> in_type = readable_type(o.files[0], o.in_type);
    if (!in_type) return kExitError;

    const IPRENDERSIZE* render = o.size ? &*o.size : nullptr;
    Picture pic;
    read_picture(o.files[0], *in_type, render, o.read_flags, pic);
    if (pic.error) return failure(pic.error);
    if (fax) return write_fax(o.files[1], o.write_flags, render, pic);
    std::vector<char> out(o.files[1].begin(), o.files[1].end());
    out.push_back('\0');
    int r = ipExport(out.data(), o.write_flags, nullptr, out_type, nullptr, render, pic.dib,
                     pic.metafile);
    return r ? failure(r) : 0;
}

// Whether the command reads a raster file (by its name's extension, no
// type given), so that no metafile is ever rendered.
bool reads_only_raster(const std::vector<std::string>& args) {
    if (args.size() < 2 || !is_raster(ipTypFromName(args[1].c_str(), nullptr))) return false;
    const char* input_type_option = args[0] == "info" ? "--type" : "--in-type";
    return std::find(args.begin(), args.end(), input_type_option) == args.end();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage_error("no command");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Text in metafiles needs fonts, which need a GUI application. Pictures
    // read from raster files are never rendered, and start faster without:
    // no Qt is loaded for them.
    mirv::cli::MetafileSupport support;
    if (!reads_only_raster(args)) {
        if (!support.start(argv[0])) return kExitError;
        metafiles = &support;
    }
    std::string command = args[0];
    args.erase(args.begin());
    if (command == "info") return info(args);
    if (command == "convert") return convert(args);
    return usage_error("unknown command");
}
