#include "FocusTracker.h"

#include <QApplication>
#include <vector>

#include "CWnd.h"
#include "DefaultButton.h"
#include "RefusedExchange.h"
#include "WindowImpl.h"

namespace mfc {
namespace {

HWND g_focus = nullptr;
std::vector<HWND> g_saved;  // the focus of each window under an open modal window

bool IsInside(HWND control, HWND window) {
  for (HWND h = control; h; h = h->parent)
    if (h == window) return true;
  return false;
}

// The default button follows the focus: in the window the focus left and in the one it entered.
void ShowDefaultButtons(HWND from, HWND to) {
  HWND left = TopLevelOf(from);
  HWND entered = TopLevelOf(to);
  if (left && left != entered) ShowDefaultButton(left);
  if (entered) ShowDefaultButton(entered);
}

}  // namespace

HWND FocusedWindow() { return g_focus; }

void MoveFocus(HWND target, bool qtAlready) {
  HWND old = g_focus;
  if (old && old != target) {
    ForgetRefusedExchange();
    // While the control that had the focus hears of its loss, no control has it: a message box
    // opened by its handler takes it from nobody, and a SetFocus there decides where it goes.
    g_focus = nullptr;
    NotifyParent(old, KillFocusCode(old));
    if (g_focus) return;
  }
  g_focus = target;
  if (target && !qtAlready && target->widget) target->widget->setFocus(Qt::OtherFocusReason);
  ShowDefaultButtons(old, target);
}

void FocusLeavesForModal() {
  HWND old = g_focus;
  g_saved.push_back(old);
  g_focus = nullptr;
  if (old) NotifyParent(old, KillFocusCode(old));
}

void FocusReturnsFromModal() {
  if (g_saved.empty()) return;
  g_focus = g_saved.back();
  g_saved.pop_back();
  if (g_focus && g_focus->widget) g_focus->widget->setFocus(Qt::OtherFocusReason);
}

void FollowQtFocus() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    // The focus may land in a part of a control, such as the edit field of a combo box.
    for (QWidget* w = now; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
      HWND h = HwndOf(w);
      if (!h) continue;
      if (!h->isDialog && h != g_focus) MoveFocus(h, true);
      return;
    }
  });
}

void ForgetFocus(HWND window) {
  if (g_focus && IsInside(g_focus, window)) g_focus = nullptr;
  for (HWND& h : g_saved)
    if (h && IsInside(h, window)) h = nullptr;
}

}  // namespace mfc
