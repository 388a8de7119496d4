// The registration record of a tool.
#pragma once
#include <mfc/CString.h>

using VEMO_CMD_FUNC = void (*)();

struct _tagCaltInfo {
  _tagCaltInfo(LPCTSTR cmdName, int first, int second, LPCTSTR group, LPCTSTR title, VEMO_CMD_FUNC func,
               unsigned int value, wchar_t letter)
      : strCmdName(cmdName), nFirst(first), nSecond(second), strGroup(group), strTitle(title),
        pFunc(func), uValue(value), chLetter(letter) {}

  CString strCmdName;
  int nFirst;
  int nSecond;  // 1 for a tool whose work lies outside the host frame
  CString strGroup;
  CString strTitle;
  VEMO_CMD_FUNC pFunc;
  unsigned int uValue;
  wchar_t chLetter;  // keyboard accelerator in the tool list
};
