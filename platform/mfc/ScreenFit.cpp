/*
 * Caps each side of a window separately: a wanted 1000x1200 on a free area of 1920x1040 becomes
 * 1000x992.
 */
#include "ScreenFit.h"

#include <QScreen>
#include <QWidget>

namespace mfc {

namespace {
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
}  // namespace

QSize SizeWithinScreen(const QWidget* window, QSize wanted) {
  const QScreen* screen = window->screen();
  if (!screen) return wanted;
  return wanted.boundedTo(screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight));
}

}  // namespace mfc
