// The host's registry of tools and the current command's calculation-book record.
#pragma once
#include <vector>

#include <mfc/CString.h>

#include "CaltInfo.h"

struct CurCmdRecord {
  CString strType;
  CString strNumber;
  CString strDimInfo;
  CString strLoadInfo;
  CString strResultInfo;
  int nBPrint = 0;
  // What the sheet's calculation rests on (standards, editions, tables, clauses) and the
  // calculation as an engineer writes it, one line per "\r\n"; empty when the tool gives none.
  CString strBasis;
  CString strCalcInfo;
};

class CVemoMainInfo {
 public:
  void AddCaltFunc(const _tagCaltInfo& info);
  void SetDescription(const CString& text);
  void SetCurCmdType(const CString& text);
  void SetCurCmdNumber(const CString& text);
  void SetCurCmdDimInfo(const CString& text);
  void SetCurCmdLoadInfo(const CString& text);
  void SetCurCmdResultInfo(const CString& text);
  void SetCurCmdBPrint(int flag);
  void SetCurCmdBasis(const CString& text);
  void SetCurCmdCalcInfo(const CString& text);

  // Host side.
  const std::vector<_tagCaltInfo>& GetCaltFuncs() const { return m_tools; }
  const _tagCaltInfo* FindCaltFunc(const CString& cmdName) const;
  void RemoveAllCaltFuncs() { m_tools.clear(); }
  const CString& GetDescription() const { return m_strDescription; }
  const CurCmdRecord& GetCurCmd() const { return m_curCmd; }
  // Runs a tool's command function as the host does; FALSE for an unknown command.
  BOOL RunCommand(const CString& cmdName);
  // The command whose function is running (empty between commands).
  const CString& GetRunningCommand() const { return m_strRunning; }

 private:
  std::vector<_tagCaltInfo> m_tools;
  CString m_strDescription;
  CurCmdRecord m_curCmd;
  CString m_strRunning;
};

extern CVemoMainInfo g_VemoMainInfo;
