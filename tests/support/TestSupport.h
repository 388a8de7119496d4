// Test helpers: every test runs with its own temporary VEMO_HOME (set up by the test main,
// which also creates the offscreen QApplication), and reads the driver's output as JSON.
#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include <app/Driver.h>

// The VEMO_HOME of the running test, ending in '/'.
std::string TestHome();

// Everything a child process writes to the pipe end fd until it closes; closes fd.
std::string ReadAndClose(int fd);

// How a child process ended and what it reported.
struct ChildRun {
  bool exited = false;  // false: ended by a signal
  int code = -1;        // exit status
  std::string report;
};
// Runs body in a forked child, which ends with body's result as its exit status after handing
// the parent the report body wrote.
ChildRun RunInChild(const std::function<int(std::string& report)>& body);

// The driver's output lines as JSON objects.
std::vector<QJsonObject> JsonLines(const DriverRun& run);
// The texts of the message boxes shown, in order.
std::vector<QString> MessageBoxes(const DriverRun& run);
// The last "show" object printed for the control id (an empty object when none).
QJsonObject Shown(const DriverRun& run, int id);

// What the vemo program printed and how it ended.
struct VemoProcess {
  int exitCode = -1;  // -1 when it did not finish within a minute
  QString out;
  QString err;
};
// Runs the vemo program of the build with the test's VEMO_HOME, as a user starts it.
VemoProcess RunVemo(const QStringList& arguments);

// Runs the driver and fails the current test (ADD_FAILURE) when it did not exit with 0.
DriverRun Drive(const std::string& command, const std::vector<std::string>& steps);

class QWidget;
// Runs the command in the GUI as the tool list does: `look` sees the modal window it opens,
// inside its loop, which is then closed.
void LookAtToolWindow(const char* command, const std::function<void(QWidget* window)>& look);
