// The driver behind `vemo run`: takes the user's place at every modal loop and message box.
#pragma once
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <mfc/HeadlessDriver.h>
#include <mfc/WinTypes.h>
#include <vemo/CalcSheet.h>

class CDialog;

// A step the user could not do, or that names no such control.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a run makes when its steps have run out in a window: a picture of it, or the frame's
// calculation sheet as PDF or OpenDocument text (every sheet shown on the way is written there
// too), its JSON printed only when sheetJson is set. Without a sheet file, sheets shown are
// printed as JSON.
struct DriverProduct {
  std::string shotFile;
  std::string sheetFile;
  bool sheetJson = false;
};

class StepDriver : public CHeadlessDriver, public CalcSheetSink {
 public:
  StepDriver(std::vector<std::string> steps, std::vector<std::string>& lines, DriverProduct product = {});

  void RunModal(CDialog& dialog) override;
  int MessageBox(const CString& text, UINT type) override;
  void Output(const std::string& jsonObject) override;
  void TakeCalcSheet(const CalcSheetDocument& sheet) override;

  bool HasStepsLeft() const { return !m_steps.empty(); }
  // A picture was asked for and no window was left open to take it from.
  bool ShotMissing() const { return !m_product.shotFile.empty() && !m_shotTaken; }
  // A sheet was asked for and no frame was left open to make it in.
  bool SheetMissing() const { return !m_product.sheetFile.empty() && !m_sheetWritten; }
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
  void MakeSheet(CDialog& dialog);

  std::deque<std::string> m_steps;
  std::vector<std::string>& m_lines;
  DriverProduct m_product;
  bool m_shotTaken = false;
  bool m_sheetAsked = false;
  bool m_sheetWritten = false;
  std::string m_current;
  int m_stepNumber = 0;
};
