/*
 * Lets a widget take drops of local files and hands their paths, as bytes, to a callback.
 * accept_file_drops turns drops on and installs an event filter that the widget owns. On drag
 * enter and drag move the filter accepts only when dropped_files finds at least one local path; on
 * drop it collects the paths and the drop position and calls the handler. dropped_files prefers
 * the raw text/uri-list bytes, resolved against this machine's host name, and otherwise falls back
 * to Qt's parsed URL list.
 */
#include "platform/ui/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>

#include "platform/ui/display_text.h"
#include "platform/ui/uri_list.h"

namespace platform::ui {
namespace {

// Watches drag and drop events of its parent widget.
class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget* target, FileDropHandler on_drop)
        : QObject(target), on_drop_(std::move(on_drop)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                // Returning false when no local file is present lets the widget's own drag
                // handling continue.
                if (dropped_files(drag->mimeData()).empty()) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: return take_drop(static_cast<QDropEvent*>(event));
            default: return QObject::eventFilter(watched, event);
        }
    }

private:
    bool take_drop(QDropEvent* drop) {
        FileDrop files{dropped_files(drop->mimeData()), drop->position().toPoint()};
        if (files.paths.empty()) return false;
        drop->acceptProposedAction();
        on_drop_(files);
        return true;
    }

    FileDropHandler on_drop_;
};

}  // namespace

std::vector<std::string> dropped_files(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    // Parsing the raw list keeps each name's bytes exactly as they were sent.
    const QByteArray list = data->data(QStringLiteral("text/uri-list"));
    if (!list.isEmpty())
        return uri_list_paths(
            std::string_view(list.constData(), static_cast<std::size_t>(list.size())),
            QSysInfo::machineHostName().toStdString());
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(path_bytes(url.toLocalFile()));
    return paths;
}

void accept_file_drops(QWidget* target, FileDropHandler on_drop) {
    target->setAcceptDrops(true);
    // The filter is parented to the target, so it is destroyed along with the target.
    target->installEventFilter(new FileDropFilter(target, std::move(on_drop)));
}

}  // namespace platform::ui
