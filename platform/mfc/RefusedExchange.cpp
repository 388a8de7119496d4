/*
 * Keeps a single note of the last refused control and its text at that moment; a different text
 * makes the look-up return nullptr.
 */
#include "RefusedExchange.h"

#include <string>

#include "QtText.h"
#include "WindowImpl.h"

namespace mfc {
namespace {

struct Refusal {
  QPointer<QWidget> widget;  // gone with its window
  HWND control = nullptr;
  std::wstring text;
};
Refusal g_refusal;

}  // namespace

void NoteRefusedExchange(HWND control) {
  if (!control) return ForgetRefusedExchange();
  g_refusal = Refusal{control->widget, control, WidgetText(control)};
}

HWND RefusedExchangeControl() {
  // The widget is tested first, so control is not read once its widget is gone.
  if (!g_refusal.widget || WidgetText(g_refusal.control) != g_refusal.text) return nullptr;
  return g_refusal.control;
}

void ForgetRefusedExchange() { g_refusal = Refusal{}; }

}  // namespace mfc
