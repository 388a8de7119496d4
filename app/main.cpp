// vemo: the toolbox host. Without arguments it shows the tool list window; the sub-commands
// (list, run, shot, book) work without a display.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <mfc/TemplateStyle.h>
#include <mfc/WindowImpl.h>
#include <orba/EscapedText.h>
#include <vemo/CVemoMainInfo.h>

#include "AppIdentity.h"
#include "Driver.h"
#include "ProjectCommand.h"
#include "QtTranslation.h"
#include "ShortText.h"
#include "ToolListWindow.h"
#include "ToolboxIcon.h"

namespace {

constexpr const char* kUsage =
    "usage: vemo [--help | --version | list [--tsv] | run COMMAND [STEP ...]\n"
    "             | shot COMMAND FILE.png [STEP ...] | book [--json] COMMAND FILE.pdf|FILE.odt [STEP ...]\n"
    "             | project show | project set FIELD TEXT]\n";

constexpr const char* kHelp =
    "usage: vemo                                   the tool list window (needs a display)\n"
    "       vemo list [--tsv]                      the registered tools, under a header line\n"
    "                                              (--tsv: without it, for scripts)\n"
    "       vemo run COMMAND [STEP ...]            runs a tool headless, the steps as the user's input\n"
    "       vemo shot COMMAND FILE.png [STEP ...]  the same, then a picture of the top window\n"
    "       vemo book [--json] COMMAND FILE.pdf|FILE.odt [STEP ...]\n"
    "                                              the same, then \"计算书\": the calculation sheet\n"
    "                                              written as PDF, or as OpenDocument text (.odt, for\n"
    "                                              Word, WPS, LibreOffice); prints {\"wrote\": FILE},\n"
    "                                              after the run's lines and the sheet's JSON with --json\n"
    "       vemo project show                      the project information every sheet carries\n"
    "       vemo project set FIELD TEXT            sets one of 工程名称, 工程编号, 计算, 校对, 审核\n"
    "       vemo --help | --version\n"
    "\n"
    "COMMAND is a tool's command name: NCHF, QFCHG, DWHS, SHFLD, KZHDJ, GJMTXJS (see vemo list).\n"
    "Steps, ID being a control id of the tool's dialog template:\n"
    "  click ID         clicks the button, check box or radio button (it takes the focus first)\n"
    "  type ID TEXT     moves the focus to the edit field and replaces its text\n"
    "  focus ID         moves the focus to the control\n"
    "  pick ID N        chooses item N (from 0) of a combo box, or highlights row N of a list\n"
    "  ok, cancel, book, help\n"
    "                   the frame's buttons \"确定\", \"取消\", \"计算书\", \"帮助\"\n"
    "  enter            the Enter key in the page\n"
    "  show [ID]        prints the state of the control, or of every control of the top window\n"
    "Every argument after COMMAND (and FILE) is a step or a step's text, even one that begins with '-'.\n"
    "A window still open when the steps run out is cancelled. The output is one JSON object a line:\n"
    "{\"title\": ...} when a window opens, {\"msgbox\": ...} for a message box (answered with OK),\n"
    "{\"help\": [FILE, TOPIC]} for a help call, one object per control for show, {\"book\": ...}\n"
    "for a calculation sheet (its texts, the project, the basis and the calculation).\n"
    "\n"
    "VEMO_HOME (default ~/.local/share/vemo) holds the store of inputs and the data folder;\n"
    "VEMO_SHARE (default share/vemo beside the program's folder) the shipped data and help.\n"
    "Exit status: 0 done, 1 a step failed, the inputs could not be saved or the toolbox could not start,\n"
    "2 a usage error or no display.\n";

// An error line: its texts from outside (steps, file names) escaped, so none reaches the terminal raw.
void PrintError(const std::string& why) { std::cerr << "vemo: " << EscapedControls(why) << '\n'; }

int UsageError(const std::string& why) {
  PrintError(why);
  std::cerr << kUsage;
  return 2;
}

// Why the arguments are no call of vemo, or an empty text.
std::string CommandLineError(const std::vector<std::string>& args) {
  if (args.empty()) return "";
  const std::string& verb = args[0];
  // main has answered --help, -h, --version and -V before it calls this, so whatever still starts
  // with a dash is refused.
  if (verb.starts_with('-')) return "unknown option: " + Shortened(verb);
  if (verb == "list") return args.size() == 1 || (args.size() == 2 && args[1] == "--tsv") ? "" : "list takes only --tsv";
  if (verb == "project") return ProjectCommandLineError(args);
  // The option is taken out and the rest judged as a plain book call: book --json NCHF a.pdf
  // becomes book NCHF a.pdf, three arguments, which passes.
  if (verb == "book" && args.size() > 1 && args[1] == "--json") {
    std::vector<std::string> rest = args;
    rest.erase(rest.begin() + 1);
    return CommandLineError(rest);
  }
  // The counts include the verb itself: run needs a COMMAND, shot and book a COMMAND and a file. 0
  // stands for a verb not known here, so a new verb needs its count in this line.
  const size_t needed = verb == "run" ? 2 : (verb == "shot" || verb == "book") ? 3 : 0;
  if (needed == 0) return "unknown command: " + Shortened(verb);
  if (args.size() < 2) return verb + ": COMMAND is missing";
  if (args.size() < needed) return verb + ": the file is missing";
  return "";
}

int NoDisplay(const char* why) {
  std::cerr << "vemo: no display found (" << why << ").\n"
               "Start it on a desktop, under xvfb-run, or use it headless: vemo list, vemo run COMMAND [STEP ...].\n";
  return 2;
}

// Looks at the environment only and connects to nothing; a display that is named but cannot be
// reached shows up in main once QApplication exists. A platform the user chose counts as a
// display, so QT_QPA_PLATFORM=offscreen lets the window start without one.
bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return (platform && *platform) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Prints one tab-separated row per registered tool, its columns in the order of the header line,
// so a change to one must be made to the other. main calls it only after LoadToolbox.
int ListTools(bool header) {
  if (header) std::printf("命令\t整数1\t整数2\t分组\t工具\t数值\t字母\n");
  for (const _tagCaltInfo& tool : g_VemoMainInfo.GetCaltFuncs()) {
    std::printf("%s\t%d\t%d\t%s\t%s\t0x%08X\t%s\n", ToUtf8(tool.strCmdName.str()).c_str(), tool.nFirst, tool.nSecond,
                ToUtf8(tool.strGroup.str()).c_str(), ToUtf8(tool.strTitle.str()).c_str(), tool.uValue,
                ToUtf8(std::wstring(1, tool.chLetter)).c_str());
  }
  return 0;
}

// The lines are printed even when the run failed, and flushed before the error goes to stderr, so
// that on a shared terminal the reason comes after the output that led to it.
int Report(const DriverRun& run) {
  for (const std::string& line : run.lines) std::cout << line << '\n';
  std::cout.flush();
  if (run.exitCode != 0) PrintError(run.error);
  return run.exitCode;
}

}  // namespace

// Calls that need no Qt are answered first, then the environment is set, QApplication made, the
// toolbox loaded and the verb run. The environment must be complete before QApplication is
// constructed, since Qt picks its platform there.
int main(int argc, char** argv) {
  // A write beyond the file size limit fails (EFBIG) and is reported like any failed write,
  // instead of ending the program half way.
  signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kHelp;
    return 0;
  }
  if (!args.empty() && (args[0] == "--version" || args[0] == "-V")) {
    std::cout << "vemo " VEMO_VERSION "\n";
    return 0;
  }
  // Past this check the verb is known and its COMMAND and file are present, which the indexing of
  // args below relies on.
  if (const std::string error = CommandLineError(args); !error.empty()) return UsageError(error);
  if (!args.empty() && args[0] == "project") return RunProjectCommand(args);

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
  // Qt tries the names from left to right. platformChosen was read before this line, so it stays
  // false here and the fallback can be told from an offscreen the user asked for.
  if (!platformChosen) setenv("QT_QPA_PLATFORM", "xcb;wayland;offscreen", 1);
  // Qt sees the program name only: steps are the user's texts, never Qt's options.
  int qtArgc = 1;
  // QApplication keeps references to the count and the array, so both must live as long as app
  // does.
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  // The style the tools' controls need, in place before any window is made.
  mfc::TemplateStyle::Install();
  mfc::InstallTemplateFont();
  SetApplicationIdentity();
  if (!headless && !platformChosen && QGuiApplication::platformName() == QLatin1String("offscreen"))
    return NoDisplay("the display cannot be reached");
  // Qt takes the user's locale; numbers are written and read with a decimal point whatever it is.
  std::setlocale(LC_NUMERIC, "C");
  InstallQtChinese();
  QApplication::setWindowIcon(ToolboxIcon());

  std::string error;
  // Done here for every verb still left, as list and the window need the tools too; the Run
  // functions ask for the toolbox again, but it loads once per process.
  if (!LoadToolbox(error)) {
    PrintError(error);
    return 1;
  }
  if (!headless) {
    ToolListWindow window;
    window.show();
    return app.exec();
  }
  const std::string& verb = args[0];
  // The steps start after COMMAND for run and after the file for shot: run NCHF click 224 gives
  // click, 224. The min keeps the start within args for list, where one argument gives min(1, 3) =
  // 1 and no steps. book works out its own start below.
  const std::vector<std::string> steps(args.begin() + std::min<size_t>(args.size(), verb == "run" ? 2 : 3), args.end());
  if (verb == "list") return ListTools(args.size() == 1);
  if (verb == "run") return Report(RunHeadless(args[1], steps));
  if (verb == "shot") return Report(RunShot(args[1], args[2], steps));
  if (verb == "book") {
    // --json moves everything one place on: in book --json NCHF a.pdf ok, at is 2, the file is
    // args[3] and the steps start at index 4; without it they are 1, 2 and 3.
    const bool json = args[1] == "--json";
    const size_t at = json ? 2 : 1;
    return Report(RunBook(args[at], args[at + 1], {args.begin() + at + 2, args.end()}, json));
  }
  // CommandLineError has refused unknown verbs already; this catches one that is accepted there
  // but given no branch above.
  return UsageError("unknown command: " + Shortened(verb));
}
