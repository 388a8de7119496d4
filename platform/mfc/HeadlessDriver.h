// The hook through which a headless driver takes the user's place: it runs modal loops
// against a queue of steps, answers message boxes and receives what would be shown.
#pragma once
#include <string>

#include "CString.h"

class CDialog;

class CHeadlessDriver {
 public:
  virtual ~CHeadlessDriver() = default;
  // Applies the user's steps to the modal dialog until EndDialog ends it or the steps run out.
  virtual void RunModal(CDialog& dialog) = 0;
  // A message box: printed and answered at once.
  virtual int MessageBox(const CString& text, UINT type) = 0;
  // One JSON object per line, in the order things happen.
  virtual void Output(const std::string& jsonObject) = 0;
};

void AfxSetHeadlessDriver(CHeadlessDriver* driver);
CHeadlessDriver* AfxGetHeadlessDriver();

