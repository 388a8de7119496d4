// Test helpers: every test runs with its own temporary VEMO_HOME (set up by the test main,
// which also creates the offscreen QApplication), and reads the driver's output as JSON.
#pragma once
#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include <app/Driver.h>

// The VEMO_HOME of the running test, ending in '/'.
std::string TestHome();

// Everything a child process writes to the pipe end fd until it closes; closes fd.
std::string ReadAndClose(int fd);

// The driver's output lines as JSON objects.
std::vector<QJsonObject> JsonLines(const DriverRun& run);
// The texts of the message boxes shown, in order.
std::vector<QString> MessageBoxes(const DriverRun& run);
// The last "show" object printed for the control id (an empty object when none).
QJsonObject Shown(const DriverRun& run, int id);

// Runs the driver and fails the current test (ADD_FAILURE) when it did not exit with 0.
DriverRun Drive(const std::string& command, const std::vector<std::string>& steps);
