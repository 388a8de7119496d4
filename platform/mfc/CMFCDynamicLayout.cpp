/*
 * Keeps a list of a window's controls and places them anew from their template rectangles at each
 * Adjust, so rounding does not build up over repeated resizing.
 */
#include "CMFCDynamicLayout.h"

#include "WindowImpl.h"

BOOL CMFCDynamicLayout::AddItem(int nID, MoveSettings move, SizeSettings size) {
  for (HWND child : m_window->children)
    if (!child->isDialog && child->id == nID) return AddItem(child, move, size);
  return FALSE;
}

BOOL CMFCDynamicLayout::AddItem(HWND hWnd, MoveSettings move, SizeSettings size) {
  // Adjust needs the control's template entry for its starting rectangle.
  if (!hWnd || hWnd->parent != m_window || !hWnd->tmpl) return FALSE;
  m_items.push_back({hWnd, move, size});
  return TRUE;
}

CSize CMFCDynamicLayout::GetMinSize() const {
  // A negative width marks a minimum that was not set.
  if (m_minSize.cx >= 0) return m_minSize;
  const QSize base = mfc::TemplateSize(*m_window->dialogTmpl);
  return CSize(base.width(), base.height());
}

void CMFCDynamicLayout::Adjust(int width, int height) {
  const QSize base = mfc::TemplateSize(*m_window->dialogTmpl);
  const int dx = width - base.width();
  const int dy = height - base.height();
  for (const Item& item : m_items) {
    QWidget* w = item.control->widget;
    if (!w) continue;
    const QRect r = mfc::TemplateRect(*item.control->tmpl);
    // With a window 50 pixels wider than its template and a move ratio of 50, x grows by 50 * 50 /
    // 100 = 25.
    w->setGeometry(r.x() + dx * item.move.m_nXRatio / 100, r.y() + dy * item.move.m_nYRatio / 100,
                   r.width() + dx * item.size.m_nXRatio / 100, r.height() + dy * item.size.m_nYRatio / 100);
  }
}
