#pragma once
// The progress callback the viewer hands to the archive library for
// extractions. It keeps one progress state for the whole program: the name
// of the file being extracted, the tick of the last message pump and a
// counter that picks the wait cursor.
//
// Code 2 saves the current file's name; code 3 paints the status bar
// (hWndProgress) as a progress bar; for every code, at most every 300 ms,
// waiting events are processed (the main window is disabled meanwhile, so
// no user input reaches it) and the next of the eight wait cursors is
// shown. It never asks an extraction to stop.
//
// The program exports the callback under its plain name: the executable
// that links this library must put its symbols into its dynamic symbol
// table (CMake: ENABLE_EXPORTS ON, which links with -rdynamic).
#include <cstdint>
#include <functional>

#include "corax32.h"

extern "C" __attribute__((visibility("default"))) int ExpandCallback(int code,
                                                                     ArchiveRequest* request);

namespace tolvane {

// The clock the callback reads, in milliseconds. An empty function restores
// the system's monotonic clock.
using TickClock = std::function<std::uint64_t()>;
void SetProgressTickClock(TickClock clock);

// Forgets the saved name of the current file (an extraction ended).
void ForgetProgressFileName();

// Milliseconds after which the callback lets waiting events through again.
inline constexpr std::uint64_t kPumpInterval = 300;

}  // namespace tolvane
