// The default push button, as the platform's dialog manager keeps it: the focused push button
// while it has the focus, else the dialog's IDOK button. Enter presses it.
#pragma once
#include "WinTypes.h"

namespace mfc {

// The push button with the focus when it lies in window (or its pages), enabled and shown;
// nullptr when the focus is elsewhere, so that Enter sends the window its IDOK command.
HWND FocusedPushButton(HWND window);
// Draws the default button of window as the default: the focused push button, else IDOK's.
void ShowDefaultButton(HWND window);

}  // namespace mfc
