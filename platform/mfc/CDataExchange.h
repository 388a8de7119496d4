// Dialog data exchange between controls and members.
#pragma once
#include "CString.h"
#include "CWnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;  // TRUE: controls into members
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;  // the control exchanged last: the refused one when it fails
  HWND PrepareCtrl(int nIDC);
  // Ends the exchange: UpdateData returns FALSE.
  [[noreturn]] void Fail();
};

// Doubles show with %.15g and read back only when the whole text (blanks aside) is a finite number;
// otherwise the message "请输入一个数字。" is shown, the member keeps its value and the exchange fails.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The index of the checked radio button of the group that starts at nIDC (-1: none checked).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
