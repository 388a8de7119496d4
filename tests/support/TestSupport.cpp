/*
 * Runs the code under test in four settings: the headless driver, a forked child, the built
 * program and a live tool window. Drive produces the run whose lines JsonLines parses, and
 * MessageBoxes and Shown pick their answers from those objects. Problems met on the way are
 * reported as failures of the current test.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QJsonArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <vemo/CVemoMainInfo.h>

std::vector<QJsonObject> JsonLines(const DriverRun& run) {
  std::vector<QJsonObject> out;
  for (const std::string& line : run.lines) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    // A malformed line fails the test but still adds an empty object, so positions in the result
    // match those in run.lines.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << "not JSON: " << line;
    out.push_back(doc.object());
  }
  return out;
}

std::vector<QString> MessageBoxes(const DriverRun& run) {
  std::vector<QString> out;
  for (const QJsonObject& object : JsonLines(run))
    if (object.contains("msgbox")) out.push_back(object["msgbox"].toString());
  return out;
}

QJsonObject Shown(const DriverRun& run, int id) {
  QJsonObject found;
  for (const QJsonObject& object : JsonLines(run))
    if (object.contains("kind") && object["id"].toInt() == id) found = object;
  return found;
}

DriverRun Drive(const std::string& command, const std::vector<std::string>& steps) {
  DriverRun run = RunHeadless(command, steps);
  EXPECT_EQ(run.exitCode, 0) << run.error;
  return run;
}

std::string ReadAndClose(int fd) {
  std::string text;
  char buffer[1024];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

ChildRun RunInChild(const std::function<int(std::string& report)>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    std::string report;
    const int code = body(report);
    if (write(pipeEnds[1], report.data(), report.size()) < 0) _exit(120);
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // process.
    _exit(code);
  }
  // The parent must drop its own write end first, or the read below would never reach end of file.
  close(pipeEnds[1]);
  ChildRun run;
  // Reading comes before waitpid: a child whose report overfills the pipe blocks until someone
  // reads it.
  run.report = ReadAndClose(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : -1;
  return run;
}

VemoProcess RunVemo(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VEMO_HOME", QString::fromStdString(TestHome()));
  process.setProcessEnvironment(environment);
  process.start(QCoreApplication::applicationDirPath() + "/vemo", arguments);
  if (!process.waitForFinished(60000)) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

void LookAtToolWindow(const char* command, const std::function<void(QWidget* window)>& look) {
  std::string error;
  ASSERT_TRUE(LoadToolbox(error)) << error;
  bool looked = false;
  // RunCommand blocks while the modal window is open, so the look is queued beforehand and runs
  // from that window's event loop. Closing the window lets RunCommand return.
  QTimer::singleShot(0, [&] {
    QWidget* window = QApplication::activeModalWidget();
    ASSERT_NE(window, nullptr);
    look(window);
    looked = true;
    window->close();
  });
  g_VemoMainInfo.RunCommand(CString(QString::fromLatin1(command).toStdWString()));
  EXPECT_TRUE(looked) << command;
}
