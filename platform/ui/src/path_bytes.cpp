// Local file paths from Qt strings. Qt shows the bytes of a name that is not
// valid UTF-8 as U+FFFD, so such a name cannot be turned back into bytes by
// encoding; it is looked up among the entries of its folder instead.
#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/ui/display_text.h"

namespace platform::ui {
namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

std::string encoded(const QString& text) { return QFile::encodeName(text).toStdString(); }

// The name, as bytes, of the entry of `directory` that Qt shows as `shown`.
std::optional<std::string> entry_shown_as(const std::string& directory, const QString& shown) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) return std::nullopt;
    while (const dirent* entry = readdir(dir.get()))
        if (QFile::decodeName(entry->d_name) == shown) return std::string(entry->d_name);
    return std::nullopt;
}

// `path` rebuilt one component at a time, each component that holds U+FFFD
// replaced by the entry of its folder that shows that way.
std::string recovered(const QString& path) {
    std::string bytes = path.startsWith(QLatin1Char('/')) ? "/" : "";
    for (const QString& component : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        std::string name = encoded(component);
        if (component.contains(QChar::ReplacementCharacter)) {
            const std::string folder = bytes.empty() ? "." : bytes;
            if (std::optional<std::string> entry = entry_shown_as(folder, component))
                name = std::move(*entry);
        }
        if (!bytes.empty() && bytes.back() != '/') bytes += '/';
        bytes += name;
    }
    return bytes;
}

}  // namespace

std::string path_bytes(const QString& path) {
    std::string bytes = encoded(path);
    if (!path.contains(QChar::ReplacementCharacter) || exists(bytes)) return bytes;
    return recovered(path);
}

}  // namespace platform::ui
