/*
 * Decodes a BMP resource into a heap-allocated HBITMAP__ that the CBitmap owns until DeleteObject
 * or the destructor frees it.
 */
#include "CBitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "BitmapImpl.h"
#include "Module.h"

CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  const BitmapResource* resource = AfxFindBitmap(nIDResource);
  if (!resource) return FALSE;
  // A resource is a bitmap: read as one, without asking every image plugin whether it reads it.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(resource->data), static_cast<qsizetype>(resource->size));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "BMP");
  reader.setAutoDetectImageFormat(false);
  QImage image;
  if (!reader.read(&image)) return FALSE;
  // The previous bitmap goes after decoding has succeeded, so a failed load leaves it in place.
  DeleteObject();
  m_hObject = new HBITMAP__{image};
  return TRUE;
}

// Clearing the handle makes a repeated call, or the destructor's, return FALSE harmlessly.
BOOL CBitmap::DeleteObject() {
  if (!m_hObject) return FALSE;
  delete m_hObject;
  m_hObject = nullptr;
  return TRUE;
}

int CBitmap::Width() const { return m_hObject ? m_hObject->image.width() : 0; }
int CBitmap::Height() const { return m_hObject ? m_hObject->image.height() : 0; }
