// Windows that fit their screen: the size a window may take, within the screen's free area.
// Platform code only (it brings Qt in).
#pragma once
#include <QSize>

class QWidget;

namespace mfc {

// The wanted size, bounded by the free area of the window's screen less room for its frame
// (title bar and borders, which Qt knows only once the window is shown).
QSize SizeWithinScreen(const QWidget* window, QSize wanted);

}  // namespace mfc
