#pragma once
// Realising a picture's palette into the display, and when a picture window
// does it. The rules are those of a display with a system palette; on a
// true-colour display (every display this viewer runs on) realising changes
// nothing, so the realiser a window starts with reports no changed entry.
#include <functional>

#include "picture_palette.h"

enum class PaletteRealisation { Foreground, Background };

// Realises `palette`; returns how many entries of the system palette changed.
using PaletteRealiser = std::function<int(const PicturePalette&, PaletteRealisation)>;

// A true-colour display has no system palette to change.
inline int RealiseOnTrueColourDisplay(const PicturePalette&, PaletteRealisation) { return 0; }

// Query-new-palette: only the window in the active child, and only with a
// palette, realises it in the foreground.
inline bool RealisesOnQueryNewPalette(bool has_palette, bool is_active_child) {
    return has_palette && is_active_child;
}

// Palette-changed: every window with a palette realises it in the background.
inline bool RealisesOnPaletteChanged(bool has_palette) { return has_palette; }
