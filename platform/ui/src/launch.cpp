/*
 * Starts programs from an argument vector and resolves the first word with find_program before
 * launching. start_program returns an owned Process and reports failure through an errno-style
 * code. wait_processing_events polls that process in slices while the Qt event loop keeps running.
 * start_detached hands the command to QProcess and keeps no handle, and run_program_and_wait
 * combines the start and the wait.
 */
#include "platform/ui/launch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cerrno>

#include "platform/ui/association.h"

namespace platform::ui {

std::unique_ptr<Process> start_program(const std::vector<std::string>& argv, int& error) {
    if (argv.empty()) {
        // An empty argv gives EINVAL and an unresolvable program gives ENOENT; any other code
        // comes from Process::start.
        error = EINVAL;
        return nullptr;
    }
    std::optional<std::string> program = find_program(argv[0]);
    if (!program) {
        error = ENOENT;
        return nullptr;
    }
    std::vector<std::string> resolved = argv;
    // Only the first word is replaced by the resolved program; the other arguments pass through
    // unchanged.
    resolved[0] = *program;
    return Process::start(resolved, {}, -1, error);
}

void wait_processing_events(Process& process, int slice_ms) {
    while (!process.wait(slice_ms)) QCoreApplication::processEvents();
}

bool start_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::optional<std::string> program = find_program(argv[0]);
    if (!program) return false;
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << QString::fromLocal8Bit(argv[i].c_str());
    return QProcess::startDetached(QString::fromLocal8Bit(program->c_str()), arguments);
}

bool run_program_and_wait(const std::vector<std::string>& argv) {
    int error = 0;
    std::unique_ptr<Process> process = start_program(argv, error);
    if (!process) return false;
    wait_processing_events(*process);
    return true;
}

}  // namespace platform::ui
