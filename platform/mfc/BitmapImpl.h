// What stands behind an HBITMAP. Platform code only.
#pragma once
#include <QImage>

#include "WinTypes.h"

struct HBITMAP__ {
  QImage image;
};
