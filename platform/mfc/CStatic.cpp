/*
 * Keeps a picture control's bitmap in two forms: the pixmap the label paints, and the handle
 * itself in a property, which GetBitmap reads and SetBitmap returns as the previous one.
 */
#include "CStatic.h"

#include <QLabel>
#include <QPixmap>

#include "BitmapImpl.h"
#include "WindowImpl.h"

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  auto* label = qobject_cast<QLabel*>(mfc::WidgetOf(m_hWnd));
  if (!label) return nullptr;
  HBITMAP old = GetBitmap();
  label->setProperty("hbitmap", QVariant::fromValue(static_cast<void*>(hBitmap)));
  label->setPixmap(hBitmap ? QPixmap::fromImage(hBitmap->image) : QPixmap());
  return old;
}

HBITMAP CStatic::GetBitmap() const {
  auto* label = qobject_cast<QLabel*>(mfc::WidgetOf(m_hWnd));
  return label ? static_cast<HBITMAP>(label->property("hbitmap").value<void*>()) : nullptr;
}
