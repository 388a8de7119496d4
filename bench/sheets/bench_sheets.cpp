// Writing calculation sheets: the fortification query's sheet of every town (the longest a tool
// makes) and the one-page sheet of an interpolation, as PDF and as OpenDocument text. The sheet
// is taken from the frame's "计算书" once; each iteration lays it out and writes the file. The
// whole `vemo book` of every town, page and all, is measured too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <app/Driver.h>
#include <app/StepDriver.h>
#include <bench/ToolboxBenchMain.h>
#include <mfc/HeadlessDriver.h>
#include <vemo/CVemoMainInfo.h>

namespace {

// The driver that keeps the sheet "计算书" shows instead of writing it.
class SheetTaker : public StepDriver {
 public:
  explicit SheetTaker(std::vector<std::string> steps) : StepDriver(std::move(steps), m_lines) {}
  void TakeCalcSheet(const CalcSheetDocument& sheet) override { taken = sheet; }
  std::optional<CalcSheetDocument> taken;

 private:
  std::vector<std::string> m_lines;
};

CalcSheetDocument SheetOf(const char* command, std::vector<std::string> steps) {
  steps.push_back("book");
  SheetTaker driver(steps);
  AfxSetHeadlessDriver(&driver);
  g_VemoMainInfo.RunCommand(CString(FromUtf8(command)));
  AfxSetHeadlessDriver(nullptr);
  if (!driver.taken) {
    std::fprintf(stderr, "bench_sheets: %s made no sheet\n", command);
    std::exit(1);
  }
  return *driver.taken;
}

const CalcSheetDocument& AllTowns() {
  static const CalcSheetDocument sheet = SheetOf("SHFLD", {});
  return sheet;
}

const CalcSheetDocument& Interpolation() {
  static const CalcSheetDocument sheet =
      SheetOf("NCHF", {"type", "559", "1", "type", "564", "2", "type", "560", "5", "type", "565", "10", "type", "558", "3"});
  return sheet;
}

void Write(benchmark::State& state, const CalcSheetDocument& sheet, const char* file) {
  const CString path(FromUtf8(BenchHome() + file));
  std::string error;
  for (auto _ : state) {
    if (!sheet.Write(path, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}

void BM_AllTownsPdf(benchmark::State& state) { Write(state, AllTowns(), "/towns.pdf"); }
void BM_AllTownsOdt(benchmark::State& state) { Write(state, AllTowns(), "/towns.odt"); }
void BM_OnePagePdf(benchmark::State& state) { Write(state, Interpolation(), "/nchf.pdf"); }
void BM_OnePageOdt(benchmark::State& state) { Write(state, Interpolation(), "/nchf.odt"); }

// `vemo book SHFLD FILE.pdf`: the page opened with every town listed, its picture, the sheet.
void BM_BookAllTownsPdf(benchmark::State& state) {
  for (auto _ : state) {
    const DriverRun run = RunBook("SHFLD", BenchHome() + "/book.pdf", {});
    if (run.exitCode != 0) {
      state.SkipWithError(run.error.c_str());
      return;
    }
  }
}

BENCHMARK(BM_AllTownsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTownsOdt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePagePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePageOdt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookAllTownsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunToolboxBenchmarks(argc, argv, "bench_sheets"); }
