/*
 * Picks the push button to show as default and marks it across the window and its nested pages.
 * The focused button is preferred, provided it lies inside the window and is usable.
 */
#include "DefaultButton.h"

#include <QPushButton>

#include "FocusTracker.h"
#include "WindowImpl.h"

namespace mfc {

namespace {

bool IsInside(HWND control, HWND window) {
  for (HWND h = control; h; h = h->parent)
    if (h == window) return true;
  return false;
}

}  // namespace

HWND FocusedPushButton(HWND window) {
  HWND focus = FocusedWindow();
  if (!focus || focus->isDialog || focus->kind != ControlKind::Button || !IsInside(focus, window)) return nullptr;
  return IsUsable(focus) ? focus : nullptr;
}

void ShowDefaultButton(HWND window) {
  HWND shown = FocusedPushButton(window);
  if (!shown)
    for (HWND child : window->children)
      if (!child->isDialog && child->kind == ControlKind::Button && child->id == IDOK) shown = child;
  auto mark = [shown](auto& self, HWND dialog) -> void {
    for (HWND child : dialog->children) {
      // Visits the pages too, so that a mark left on another button is cleared.
      if (child->isDialog) self(self, child);
      else if (auto* b = qobject_cast<QPushButton*>(child->widget.data())) b->setDefault(child == shown);
    }
  };
  mark(mark, window);
}

}  // namespace mfc
