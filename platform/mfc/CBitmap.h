// Bitmaps loaded from a module's resources.
#pragma once
#include "CObject.h"

class CBitmap : public CObject {
 public:
  CBitmap() = default;
  ~CBitmap() override;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  // Loads the bitmap resource nIDResource through the current resource handle and the module chain.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL DeleteObject();
  HBITMAP GetSafeHandle() const { return m_hObject; }
  operator HBITMAP() const { return m_hObject; }
  int Width() const;
  int Height() const;

  HBITMAP m_hObject = nullptr;
};
