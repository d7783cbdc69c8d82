#pragma once
// What the targets set up once per process: the libraries' message boxes
// are answered OK without being shown (they would go to the error output on
// every input), and, for targets that write files, a file can grow to at
// most 8 MB, a write past it failing instead of ending the process, so that
// runaway output is a write failure rather than a slow run.
#include <signal.h>
#include <sys/resource.h>

#include "platform/msgbox.h"

namespace fuzz {

inline void answer_message_boxes() {
    static const bool done = [] {
        platform::set_message_box_backend([](const platform::MessageBoxCall&) { return IDOK; });
        return true;
    }();
    (void)done;
}

inline void bound_written_files() {
    static const bool done = [] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {8u << 20, 8u << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
