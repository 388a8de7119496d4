#include "CMFCDynamicLayout.h"

#include "WindowImpl.h"

BOOL CMFCDynamicLayout::AddItem(int nID, MoveSettings move, SizeSettings size) {
  for (HWND child : m_window->children)
    if (!child->isDialog && child->id == nID) return AddItem(child, move, size);
  return FALSE;
}

BOOL CMFCDynamicLayout::AddItem(HWND hWnd, MoveSettings move, SizeSettings size) {
  if (!hWnd || hWnd->parent != m_window || !hWnd->tmpl) return FALSE;
  m_items.push_back({hWnd, move, size});
  return TRUE;
}

void CMFCDynamicLayout::Adjust(int width, int height) {
  const QSize base = mfc::TemplateSize(*m_window->dialogTmpl);
  const int dx = std::max(0, width - base.width());
  const int dy = std::max(0, height - base.height());
  for (const Item& item : m_items) {
    QWidget* w = item.control->widget;
    if (!w) continue;
    const QRect r = mfc::TemplateRect(*item.control->tmpl);
    w->setGeometry(r.x() + dx * item.move.m_nXRatio / 100, r.y() + dy * item.move.m_nYRatio / 100,
                   r.width() + dx * item.size.m_nXRatio / 100, r.height() + dy * item.size.m_nYRatio / 100);
  }
}
