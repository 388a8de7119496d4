/*
 * Runs one toolbox command with a StepDriver in the user's place and turns the outcome into an
 * exit code, output lines and an error text. The entry points differ in the product they ask for
 * and share Run, which loads the toolbox, looks the command up, installs the driver, runs the
 * command and then checks what was left undone. Exit code 2 means the command was not started, 1
 * that it was started but something failed.
 */
#include "Driver.h"

#include <unistd.h>

#include <filesystem>

#include <mfc/HeadlessDriver.h>
#include <mfc/JsonLine.h>
#include <mfc/Module.h>
#include <orba/OrbaPath.h>
#include <vemo/CVemoMainInfo.h>
#include <vemo/CVemoSave.h>
#include <vemo/VemoCommand.h>

#include "HostStartup.h"
#include "ShortText.h"
#include "StepDriver.h"

namespace {

DriverRun Run(const std::string& command, const std::vector<std::string>& steps, const DriverProduct& product = {}) {
  DriverRun run;
  std::string error;
  if (!LoadToolbox(error)) {
    run.exitCode = 2;
    run.error = error;
    return run;
  }
  const CString name(FromUtf8(command));
  if (!g_VemoMainInfo.FindCaltFunc(name)) {
    run.exitCode = 2;
    run.error = "unknown command: " + Shortened(command);
    return run;
  }
  StepDriver driver(steps, run.lines, product);
  AfxSetHeadlessDriver(&driver);
  const HINSTANCE resourceHandle = AfxGetResourceHandle();
  // The count is not reset here, so a run is judged by its change: 2 before and 3 after is a
  // failed save, 2 and 2 is none.
  const int saveFailures = CVemoSave::SaveFailures();
  try {
    g_VemoMainInfo.RunCommand(name);
    if (CVemoSave::SaveFailures() != saveFailures) {
      run.exitCode = 1;
      run.error = "the inputs were not saved: the store could not be written (see the message)";
    } else if (driver.HasStepsLeft()) {
      run.exitCode = 1;
      run.error = "steps left when the command returned: " + driver.StepsLeft();
    } else if (driver.ShotMissing()) {
      run.exitCode = 1;
      run.error = "no window was open after the last step: no picture written";
    } else if (driver.SheetMissing()) {
      run.exitCode = 1;
      run.error =
          "no calculation sheet written: no frame was open after the last step and no step made one "
          "(a window without frame makes it with its own 计算书 button)";
    }
  } catch (const StepError& e) {
    run.exitCode = 1;
    run.error = "step " + std::to_string(driver.CurrentStepNumber()) + " (" + driver.CurrentStep() + ") failed: " + e.what();
    // The command was cut short: end it as the host would.
    gVemo_End();
    // The exception may have left the command with another resource handle selected, so the one
    // saved before the run is put back.
    AfxSetResourceHandle(resourceHandle);
  }
  // The normal path and a StepError both arrive here: the driver is a local, so the global pointer
  // to it has to be cleared before Run returns.
  AfxSetHeadlessDriver(nullptr);
  return run;
}

}  // namespace

bool LoadToolbox(std::string& error) {
  // Kept across calls, so a loaded module is not loaded twice; after a failure it is still null
  // and the next call tries again.
  static HINSTANCE module = nullptr;
  StartHost();
  if (module) return true;
  module = LoadModule(error);
  return module != nullptr;
}

DriverRun RunHeadless(const std::string& command, const std::vector<std::string>& steps) { return Run(command, steps); }

DriverRun RunShot(const std::string& command, const std::string& pngFile, const std::vector<std::string>& steps) {
  if (pngFile.empty()) return DriverRun{2, {}, "no file name given for the picture"};
  return Run(command, steps, DriverProduct{pngFile, {}});
}

DriverRun RunBook(const std::string& command, const std::string& sheetFile, const std::vector<std::string>& steps,
                  bool json) {
  if (sheetFile.empty()) return DriverRun{2, {}, "no file name given for the calculation sheet"};
  if (!IsSheetFileName(sheetFile)) return DriverRun{2, {}, "the sheet's file name ends neither in .pdf nor in .odt"};
  DriverRun run = Run(command, steps, DriverProduct{{}, sheetFile, json});
  if (run.exitCode != 0) return run;
  if (!json) run.lines.clear();
  run.lines.push_back(AfxJsonLine({{"wrote", QString::fromStdString(sheetFile)}}));
  return run;
}

bool IsSheetFileName(const std::string& file) {
  const QString name = QString::fromStdString(file);
  return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) || name.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive);
}
