// The names that tie the toolbox's windows to its desktop entry, for docks and task bars: the
// entry's file name (org.vemo.Toolbox.desktop, Wayland's app id) and the X11 window class (the
// entry's StartupWMClass).
#pragma once

// Sets both on the running QGuiApplication.
void SetApplicationIdentity();
