/*
 * Checks the arguments of the project command and carries it out on the stored ProjectInfo.
 * ProjectCommandLineError has to accept the arguments first, because RunProjectCommand indexes
 * them and dereferences the field it looks up without testing either. Fields are reached through
 * the table of ProjectFields(), which pairs a label with a pointer to a member.
 */
#include "ProjectCommand.h"

#include <iostream>

#include <mfc/HeadlessDriver.h>
#include <orba/EscapedText.h>
#include <vemo/CVemoSave.h>
#include <vemo/ProjectInfo.h>

#include "ShortText.h"

namespace {

// Takes the store's message boxes: their texts go to standard error.
class ErrorPrinter : public CHeadlessDriver {
 public:
  void RunModal(CDialog&) override {}
  int MessageBox(const CString& text, UINT) override {
    std::cerr << "vemo: " << ToUtf8(text.str()) << '\n';
    return IDOK;
  }
  void Output(const std::string&) override {}
};

std::string FieldNames() {
  std::string names;
  for (const ProjectField& field : ProjectFields()) names += (names.empty() ? "" : ", ") + ToUtf8(field.label);
  return names;
}

void PrintField(const ProjectInfo& info, const ProjectField& field) {
  std::cout << ToUtf8(field.label) << "：" << ToUtf8((info.*field.member).str()) << '\n';
}

}  // namespace

// The first element is the command word and is not looked at, so a complete set has four elements:
// the word, "set", FIELD and TEXT.
std::string ProjectCommandLineError(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[1] == "show") return "";
  if (args.size() >= 2 && args[1] == "set") {
    if (args.size() != 4) return "project set takes a field and its text";
    if (!FindProjectField(CString(FromUtf8(args[2])))) return "no project field " + Shortened(args[2]) + " (" + FieldNames() + ")";
    // Escaping changes a text just where it has control characters, so any difference from the
    // original means it holds one.
    if (EscapedControls(args[3]) != args[3]) return "a project text takes no control characters: " + Shortened(args[3]);
    return "";
  }
  return "project takes show, or set FIELD TEXT";
}

int RunProjectCommand(const std::vector<std::string>& args) {
  std::string error;
  if (!CVemoSave::IsOpen() && !CVemoSave::OpenDefault(error)) {
    std::cerr << "vemo: " << error << '\n';
    return 1;
  }
  // Installed before Load, so that a message box raised while loading or saving is printed and
  // answered with OK instead of waiting for a user.
  ErrorPrinter printer;
  AfxSetHeadlessDriver(&printer);
  ProjectInfo info = ProjectInfo::Load();
  int exitCode = 0;
  if (args[1] == "set") {
    const ProjectField& field = *FindProjectField(CString(FromUtf8(args[2])));
    info.*field.member = CString(FromUtf8(args[3]));
    if (info.Save()) PrintField(info, field);
    else exitCode = 1;
  } else {
    for (const ProjectField& field : ProjectFields()) PrintField(info, field);
  }
  AfxSetHeadlessDriver(nullptr);
  return exitCode;
}
