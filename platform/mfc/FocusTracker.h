// The keyboard focus, tracked by the layer so that kill-focus notifications are deterministic.
#pragma once
#include "WinTypes.h"

namespace mfc {

HWND FocusedWindow();
// Moves the focus to target (nullptr: none); the control that had it gets its kill-focus
// notification. qtAlready: the widget has the Qt focus already (a user's focus change in the GUI).
void MoveFocus(HWND target, bool qtAlready = false);
// A modal window (message box or dialog) opens: the focused control loses the focus to it.
void FocusLeavesForModal();
// The modal window closed: the focus returns where it was, without a notification.
void FocusReturnsFromModal();
// In the GUI, Qt's focus changes into a control of the layer are the user's: follow them.
void FollowQtFocus();
// The window is being destroyed: forget it.
void ForgetFocus(HWND window);

}  // namespace mfc
