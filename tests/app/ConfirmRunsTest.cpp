// "确定" in several vemo processes at once on one VEMO_HOME, and processes killed while they
// save: every record stored is one that a run confirmed whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <vemo/CVemoSave.h>

#include "TestSupport.h"

extern char** environ;

namespace {

// The four typed values of the unit conversion page, by control id and stored key.
const std::pair<const char*, const wchar_t*> kValueFields[] = {
    {"501", L"DWHS/dLong"}, {"408", L"DWHS/dArea"}, {"556", L"DWHS/dVolume"}, {"425", L"DWHS/dCubage"}};

// Starts `vemo run DWHS` typing value into every value field, then "确定"; its output goes to outFile.
pid_t StartConfirmRun(double value, const std::string& outFile) {
  const std::string vemo = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vemo";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  std::vector<std::string> args = {vemo, "run", "DWHS"};
  for (const auto& [id, key] : kValueFields) args.insert(args.end(), {"type", id, text});
  args.push_back("ok");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, vemo.c_str(), &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stored record's value when all four fields hold the same one; NaN for a torn record,
// -1 when none is stored.
double StoredRecord() {
  std::string error;
  EXPECT_TRUE(CVemoSave::Open(TestHome() + "store.sqlite", error)) << error;
  double first = -1;
  bool whole = true;
  for (const auto& [id, key] : kValueFields) {
    double value = -1;
    CVemoSave::GetValue(key, value, -1);
    if (key == kValueFields[0].second) first = value;
    else if (value != first) whole = false;
  }
  CVemoSave::Close();
  return whole ? first : std::numeric_limits<double>::quiet_NaN();
}

TEST(ConfirmRuns, ConcurrentOkStoresOnlyRecordsARunConfirmedWhole) {
  constexpr int kRounds = 5;
  constexpr int kRuns = 20;
  int torn = 0, unconfirmed = 0, failedRuns = 0;
  for (int round = 0; round < kRounds; ++round) {
    // The store is held while the runs start, so that their saves meet at its release.
    std::string error;
    ASSERT_TRUE(CVemoSave::Open(TestHome() + "store.sqlite", error)) << error;
    std::thread holder([] {
      CVemoSave::WriteAll([] {
        CVemoSave::SetValue(L"Test/Holder", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<pid_t> runs;
    for (int k = 0; k < kRuns; ++k)
      runs.push_back(StartConfirmRun(round * 100 + k + 0.25, TestHome() + "run" + std::to_string(k) + ".out"));
    holder.join();
    CVemoSave::Close();
    std::set<double> confirmed;
    for (int k = 0; k < kRuns; ++k) {
      int status = 0;
      waitpid(runs[k], &status, 0);
      const std::string output = ReadText(TestHome() + "run" + std::to_string(k) + ".out");
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && output.find("保存数据失败") == std::string::npos)
        confirmed.insert(round * 100 + k + 0.25);
      else
        ++failedRuns, ADD_FAILURE() << output;
    }
    const double stored = StoredRecord();
    if (std::isnan(stored)) ++torn;
    else if (!confirmed.count(stored)) ++unconfirmed;
  }
  std::cout << "concurrent ok: " << kRounds << " rounds of " << kRuns << " runs, torn records: " << torn
            << ", records no run confirmed: " << unconfirmed << ", failed runs: " << failedRuns << '\n';
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(unconfirmed, 0);
}

TEST(ConfirmRuns, RunsKilledWhileTheySaveLeaveAWholeRecord) {
  constexpr int kRounds = 30;
  int torn = 0, other = 0, savedBeforeKill = 0;
  double previous = -1;
  for (int round = 0; round < kRounds; ++round) {
    const double value = 1000 + round + 0.5;
    const pid_t run = StartConfirmRun(value, TestHome() + "killed.out");
    // A run takes some tens of milliseconds; the kills are spread over that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + (round * 7) % 60));
    kill(run, SIGKILL);
    int status = 0;
    waitpid(run, &status, 0);
    const double stored = StoredRecord();
    if (std::isnan(stored)) ++torn;
    else if (stored == value) ++savedBeforeKill, previous = stored;
    else if (stored != previous) ++other;
  }
  std::cout << "kill -9: " << kRounds << " rounds, saved before the kill: " << savedBeforeKill
            << ", torn records: " << torn << ", records no run wrote: " << other << '\n';
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(other, 0);
}

// "确定" while another process holds the store longer than the wait: one message naming the store
// and the reason, the frame stays open with the typed values, and nothing of the record is stored.
TEST(ConfirmRuns, OkOnAStoreHeldTooLongKeepsTheFrameOpen) {
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(held[0]);
    std::string error;
    if (!CVemoSave::Open(TestHome() + "store.sqlite", error)) _exit(2);
    CVemoSave::WriteAll([&] {
      CVemoSave::SetValue(L"Test/Holder", 1);
      if (write(held[1], "x", 1) != 1) _exit(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(3800));
    });
    _exit(0);
  }
  close(held[1]);
  char signal = 0;
  ASSERT_EQ(read(held[0], &signal, 1), 1);
  close(held[0]);
  const DriverRun run = RunHeadless("DWHS", {"type", "501", "7", "ok", "show", "501", "cancel"});
  int status = 0;
  waitpid(holder, &status, 0);
  EXPECT_EQ(run.exitCode, 1) << "a run whose inputs were not saved fails";
  EXPECT_NE(run.error.find("the inputs were not saved"), std::string::npos) << run.error;
  const std::vector<QString> boxes = MessageBoxes(run);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("保存数据失败[CVemoSave]\r\n存储文件：" + QString::fromStdString(TestHome()) +
                                   "store.sqlite\r\n原因：存储正被另一个程序使用"))
      << boxes[0].toStdString();
  EXPECT_EQ(Shown(run, 501)["text"].toString(), "7") << "the frame is still open";
  EXPECT_EQ(StoredRecord(), -1) << "nothing stored";
}

}  // namespace
