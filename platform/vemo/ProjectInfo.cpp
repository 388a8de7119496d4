/*
 * One table ties each project field's label and store key to its struct member, and loading,
 * saving and label lookup all walk it.
 */
#include "ProjectInfo.h"

#include "CVemoSave.h"

const std::array<ProjectField, 5>& ProjectFields() {
  static const std::array<ProjectField, 5> fields = {{
      {L"工程名称", L"Project/Name", &ProjectInfo::strName},
      {L"工程编号", L"Project/Number", &ProjectInfo::strNumber},
      {L"计算", L"Project/Designer", &ProjectInfo::strDesigner},
      {L"校对", L"Project/Checker", &ProjectInfo::strChecker},
      {L"审核", L"Project/Approver", &ProjectInfo::strApprover},
  }};
  return fields;
}

const ProjectField* FindProjectField(const CString& label) {
  // The label must match exactly, so "工程名称：" with its colon finds nothing; a returned pointer
  // stays valid because the table is static.
  for (const ProjectField& field : ProjectFields())
    if (label == field.label) return &field;
  return nullptr;
}

ProjectInfo ProjectInfo::Load() {
  ProjectInfo info;
  for (const ProjectField& field : ProjectFields()) CVemoSave::GetValue(field.key, info.*field.member, CString());
  return info;
}

BOOL ProjectInfo::Save() const {
  // Every field is written, empty ones too, so clearing a name replaces the stored one.
  return CVemoSave::WriteAll([this] {
    for (const ProjectField& field : ProjectFields()) CVemoSave::SetValue(field.key, this->*field.member);
  });
}
