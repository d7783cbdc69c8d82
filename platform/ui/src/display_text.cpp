#include "platform/ui/display_text.h"

namespace platform::ui {

QString display_text(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // A text that ends inside a UTF-8 sequence is not UTF-8 either: "caf\xE9"
    // is Latin-1 for "café".
    if (view.isValidUtf8()) return QString::fromUtf8(view);
    return QString::fromLatin1(view);
}

}  // namespace platform::ui
