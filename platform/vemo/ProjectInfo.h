// The project a calculation sheet belongs to, entered once and kept in the host's store under
// "Project/…": every sheet's header and sign-off block carries it.
#pragma once
#include <array>

#include <mfc/CString.h>

struct ProjectInfo {
  CString strName;      // 工程名称
  CString strNumber;    // 工程编号
  CString strDesigner;  // 计算
  CString strChecker;   // 校对
  CString strApprover;  // 审核

  // The stored project; empty fields where nothing is stored.
  static ProjectInfo Load();
  // Stores every field in one transaction; FALSE (the user told why) when it fails.
  BOOL Save() const;
};

// A field by the label the user knows it by, and its store key.
struct ProjectField {
  const wchar_t* label;  // "工程名称"
  const wchar_t* key;    // "Project/Name"
  CString ProjectInfo::*member;
};

// The fields in the order the sheet and the dialog show them.
const std::array<ProjectField, 5>& ProjectFields();
// The field of that label, or nullptr.
const ProjectField* FindProjectField(const CString& label);
