#include "CBitmap.h"

#include <QImage>

#include "BitmapImpl.h"
#include "Module.h"

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  const BitmapResource* resource = AfxFindBitmap(nIDResource);
  if (!resource) return FALSE;
  QImage image;
  if (!image.loadFromData(resource->data, static_cast<int>(resource->size), "BMP")) return FALSE;
  DeleteObject();
  m_hObject = new HBITMAP__{image};
  return TRUE;
}

BOOL CBitmap::DeleteObject() {
  if (!m_hObject) return FALSE;
  delete m_hObject;
  m_hObject = nullptr;
  return TRUE;
}

int CBitmap::Width() const { return m_hObject ? m_hObject->image.width() : 0; }
int CBitmap::Height() const { return m_hObject ? m_hObject->image.height() : 0; }
