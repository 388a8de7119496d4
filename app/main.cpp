// vemo: the toolbox host. Without arguments it shows the tool list window; `list`, `run` and
// `shot` work without a display.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <vemo/CVemoMainInfo.h>

#include "Driver.h"
#include "ToolListWindow.h"

namespace {

int Usage(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] != "list" && args[0] != "run" && args[0] != "shot" && args[0] != "book")
    std::cerr << "vemo: unknown command: " << args[0] << '\n';
  std::cerr << "usage: vemo                          the tool list window\n"
               "       vemo list                     the registered tools\n"
               "       vemo run COMMAND [STEP ...]   run a tool headless, steps as the user's input\n"
               "       vemo shot COMMAND FILE.png [STEP ...]\n"
               "       vemo book COMMAND FILE.pdf [STEP ...]\n";
  return 2;
}

int NoDisplay(const char* why) {
  std::cerr << "vemo: no display found (" << why << ").\n"
               "Start it on a desktop, under xvfb-run, or use it headless: vemo list, vemo run COMMAND [STEP ...].\n";
  return 2;
}

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return (platform && *platform) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

int ListTools() {
  for (const _tagCaltInfo& tool : g_VemoMainInfo.GetCaltFuncs()) {
    std::printf("%s\t%d\t%d\t%s\t%s\t0x%08X\t%s\n", ToUtf8(tool.strCmdName.str()).c_str(), tool.nFirst, tool.nSecond,
                ToUtf8(tool.strGroup.str()).c_str(), ToUtf8(tool.strTitle.str()).c_str(), tool.uValue,
                ToUtf8(std::wstring(1, tool.chLetter)).c_str());
  }
  return 0;
}

int Report(const DriverRun& run) {
  for (const std::string& line : run.lines) std::cout << line << '\n';
  std::cout.flush();
  if (run.exitCode != 0) std::cerr << "vemo: " << run.error << '\n';
  return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool headless = !args.empty();
  if (headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const std::string runtime = "/tmp/vemo-runtime-" + std::to_string(getuid());
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  if (!headless && !HasDisplay()) return NoDisplay("DISPLAY is not set");
  // Left to choose, Qt falls back to offscreen when the display cannot be reached, rather than abort.
  const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
  if (!platformChosen) setenv("QT_QPA_PLATFORM", "xcb;wayland;offscreen", 1);
  QApplication app(argc, argv);
  if (!headless && !platformChosen && QGuiApplication::platformName() == QLatin1String("offscreen"))
    return NoDisplay("the display cannot be reached");
  // Qt takes the user's locale; numbers are written and read with a decimal point whatever it is.
  std::setlocale(LC_NUMERIC, "C");

  std::string error;
  if (!LoadToolbox(error)) {
    std::cerr << "vemo: " << error << '\n';
    return 1;
  }
  if (!headless) {
    ToolListWindow window;
    window.show();
    return app.exec();
  }
  const std::string& verb = args[0];
  if (verb == "list" && args.size() == 1) return ListTools();
  if (verb == "run" && args.size() >= 2)
    return Report(RunHeadless(args[1], std::vector<std::string>(args.begin() + 2, args.end())));
  if (verb == "shot" && args.size() >= 3)
    return Report(RunShot(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end())));
  if (verb == "book" && args.size() >= 3) return Report(RunBook(args[1], args[2], {args.begin() + 3, args.end()}));
  return Usage(args);
}
