// The driver behind `vemo run`: takes the user's place at every modal loop and message box.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <mfc/HeadlessDriver.h>
#include <mfc/WinTypes.h>

class CDialog;

// A step the user could not do, or that names no such control.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StepDriver : public CHeadlessDriver {
 public:
  StepDriver(std::vector<std::string> steps, std::vector<std::string>& lines, std::string shotFile = {});

  void RunModal(CDialog& dialog) override;
  int MessageBox(const CString& text, UINT type) override;
  void Output(const std::string& jsonObject) override;

  bool HasStepsLeft() const { return !m_steps.empty(); }
  // A picture was asked for and no window was left open to take it from.
  bool ShotMissing() const { return !m_shotFile.empty() && !m_shotTaken; }
  // The steps not applied, and the step being applied as the user wrote it, for error lines:
  // a long text is cut.
  std::string StepsLeft() const;
  std::string CurrentStep() const;
  int CurrentStepNumber() const { return m_stepNumber; }

 private:
  std::string Next(const char* what);
  int NextInt(const char* what);
  void Apply(CDialog& dialog);
  void Click(HWND control);
  void Show(HWND top, int id);
  void TakeShot(CDialog& dialog);

  std::deque<std::string> m_steps;
  std::vector<std::string>& m_lines;
  std::string m_shotFile;
  bool m_shotTaken = false;
  std::string m_current;
  int m_stepNumber = 0;
};
