// The headless driver: runs a tool's command as the host does, with the frame and pages real
// but not shown, and applies steps as the user's input queue. Output is one JSON object a line.
#pragma once
#include <ostream>
#include <string>
#include <vector>

struct DriverRun {
  int exitCode = 0;                // 0 when every step ran and the command returned
  std::vector<std::string> lines;  // the JSON objects printed, in order
  std::string error;               // which step failed and why (exitCode != 0)
};

// Loads libVemo30.so (LoadModule) once per process (the host's start-up:
// store, data folder, module entry). FALSE with error when any of it fails.
bool LoadToolbox(std::string& error);

// Runs COMMAND with the steps ("click", "224", "show", "462", ...). Loads the toolbox first.
DriverRun RunHeadless(const std::string& command, const std::vector<std::string>& steps);

// As RunHeadless, then saves a picture of the top window as it was after the last step.
DriverRun RunShot(const std::string& command, const std::string& pngFile, const std::vector<std::string>& steps);

// As RunHeadless, then presses the frame's "计算书" and writes the sheet, without preview: as
// OpenDocument text when the file name ends in ".odt", else as PDF (".pdf"). When it was
// written its lines are one, {"wrote": FILE}; with json, what RunHeadless prints (the sheet's JSON
// included) comes before it. A run that failed keeps what it printed, to show why.
DriverRun RunBook(const std::string& command, const std::string& sheetFile, const std::vector<std::string>& steps,
                  bool json = false);

// A name the sheet can be written under: it ends in ".pdf" or ".odt" (any letter case).
bool IsSheetFileName(const std::string& file);
