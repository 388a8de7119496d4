// A dialog that records the notifications it receives, on a template of one control of each kind.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <mfc/afxwin.h>

enum ProbeIds : int {
  IDD_PROBE = 9001,
  IDC_P_EDIT1 = 100,
  IDC_P_EDIT2 = 101,
  IDC_P_COMBO_EDIT = 102,
  IDC_P_COMBO_LIST = 103,
  IDC_P_RADIO1 = 104,
  IDC_P_RADIO2 = 105,
  IDC_P_RADIO3 = 106,
  IDC_P_BUTTON = 107,
  IDC_P_CHECK = 108,
  IDC_P_RADIO4 = 109,
  IDC_P_LIST = 110,
};

class CProbeDlg : public CDialog {
 public:
  CProbeDlg() : CDialog(IDD_PROBE) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  std::vector<std::string> events;
  std::function<void(CProbeDlg&)> onButton;  // what a click on the button does
  std::function<void(CProbeDlg&)> onKillEdit1;  // what edit 100's loss of the focus does
  double m_dValue = 2.5;
  int m_nRadio = 0;
  CComboBox m_comboEdit;

  afx_msg void OnButton() { Record("click 107"); if (onButton) onButton(*this); }
  afx_msg void OnCheck() { Record("click 108"); }
  afx_msg void OnRadio2() { Record("click 105"); }
  afx_msg void OnKillEdit1() { Record("killfocus 100"); if (onKillEdit1) onKillEdit1(*this); }
  afx_msg void OnKillEdit2() { Record("killfocus 101"); }
  afx_msg void OnKillCombo() { Record("killfocus 102"); }
  afx_msg void OnSelCombo() { Record("selchange 102"); }
  afx_msg void OnSelList() { Record("selchange 103"); }

 private:
  void Record(const std::string& event) { events.push_back(event); }
  DECLARE_MESSAGE_MAP()
};

// Registers the probe template under a module of its own and makes it the resource handle.
void UseProbeResources();
