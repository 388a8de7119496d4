/*
 * Keeps the registered tools and a single record of the current command in one global object. A
 * command is looked up by name and run, and the setters fill the record. RunCommand clears just
 * the basis and calculation texts, so the other fields keep earlier values until they are set
 * again.
 */
#include "CVemoMainInfo.h"

CVemoMainInfo g_VemoMainInfo;

void CVemoMainInfo::AddCaltFunc(const _tagCaltInfo& info) { m_tools.push_back(info); }

void CVemoMainInfo::SetDescription(const CString& text) { m_strDescription = text; }

void CVemoMainInfo::SetCurCmdType(const CString& text) { m_curCmd.strType = text; }

void CVemoMainInfo::SetCurCmdNumber(const CString& text) { m_curCmd.strNumber = text; }

void CVemoMainInfo::SetCurCmdDimInfo(const CString& text) { m_curCmd.strDimInfo = text; }

void CVemoMainInfo::SetCurCmdLoadInfo(const CString& text) { m_curCmd.strLoadInfo = text; }

void CVemoMainInfo::SetCurCmdResultInfo(const CString& text) { m_curCmd.strResultInfo = text; }

void CVemoMainInfo::SetCurCmdBPrint(int flag) { m_curCmd.nBPrint = flag; }

void CVemoMainInfo::SetCurCmdBasis(const CString& text) { m_curCmd.strBasis = text; }

void CVemoMainInfo::SetCurCmdCalcInfo(const CString& text) { m_curCmd.strCalcInfo = text; }

const _tagCaltInfo* CVemoMainInfo::FindCaltFunc(const CString& cmdName) const {
  // When a name was registered twice, the first entry wins.
  for (const _tagCaltInfo& tool : m_tools) {
    if (tool.strCmdName == cmdName) return &tool;
  }
  return nullptr;
}

BOOL CVemoMainInfo::RunCommand(const CString& cmdName) {
  const _tagCaltInfo* tool = FindCaltFunc(cmdName);
  if (!tool || !tool->pFunc) return FALSE;
  // Copied out before the call, since a change to the tool list while the command runs could leave
  // the pointer dangling.
  const VEMO_CMD_FUNC func = tool->pFunc;
  m_strRunning = cmdName;
  // The basis and calculation texts belong to the command that set them.
  m_curCmd.strBasis.Empty();
  m_curCmd.strCalcInfo.Empty();
  // A destructor clears the running name, so it is emptied even if the command throws.
  struct EndRunning {
    CString& running;
    ~EndRunning() { running.Empty(); }
  } endRunning{m_strRunning};
  func();
  return TRUE;
}
