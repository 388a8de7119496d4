// Push buttons, check boxes, radio buttons and group boxes.
#pragma once
#include "CWnd.h"

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int nCheck);
};
