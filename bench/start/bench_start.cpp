// Start speed of the fortification query: the wall time from starting `vemo run SHFLD` (the
// shipped database, every town listed) to its end, against a bare Qt dialog of the same size
// started and shown the same way (bench_bare_dialog). The two are started in turn, so that a
// busy machine weighs on both alike; the medians and their ratio are printed. `vemo run NCHF`
// (the same frame around a page of a few fields) shows what of it is the toolbox's own start.
//   bench_start [RUNS]   (default 30)
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with its arguments, output discarded; returns its wall time in ms, or -1.
double TimedRun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  char home[] = "/tmp/vemo-bench-XXXXXX";
  if (!mkdtemp(home)) return 1;
  setenv("VEMO_HOME", home, 1);
  setenv("VEMO_SHARE", VEMO_SHARE_DIR, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);

  // The frame's size, from a picture of it; the first run also seeds the data folder.
  const std::string picture = std::string(home) + "/shfld.png";
  if (TimedRun({VEMO_PROGRAM, "shot", "SHFLD", picture}) < 0) {
    std::fprintf(stderr, "bench_start: vemo shot SHFLD failed\n");
    return 1;
  }
  const QSize size = QImageReader(QString::fromStdString(picture)).size();
  if (size.isEmpty()) return 1;

  std::vector<double> bare, shfld, nchf;
  for (int i = 0; i < runs; ++i) {
    const double b = TimedRun({BARE_DIALOG_PROGRAM, std::to_string(size.width()), std::to_string(size.height())});
    const double s = TimedRun({VEMO_PROGRAM, "run", "SHFLD"});
    const double n = TimedRun({VEMO_PROGRAM, "run", "NCHF"});
    if (b < 0 || s < 0 || n < 0) {
      std::fprintf(stderr, "bench_start: a run failed\n");
      return 1;
    }
    bare.push_back(b);
    shfld.push_back(s);
    nchf.push_back(n);
  }
  const double b = Median(bare), s = Median(shfld);
  std::printf("frame %dx%d px, %d runs each (medians)\n", size.width(), size.height(), runs);
  std::printf("bare Qt dialog   %6.1f ms\n", b);
  std::printf("vemo run NCHF    %6.1f ms  (the frame around a small page)\n", Median(nchf));
  std::printf("vemo run SHFLD   %6.1f ms\n", s);
  std::printf("ratio            %6.2f  (target at most 1.5)\n", s / b);
  return 0;
}
