// Static texts and pictures.
#pragma once
#include "CWnd.h"

class CStatic : public CWnd {
 public:
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};
