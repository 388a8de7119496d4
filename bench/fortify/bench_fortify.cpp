// The fortification query page on the full shipped database, through the headless driver:
// opening the page, and runs of ten of its slowest interactions. One interaction costs
// (run − open) / 10.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <app/Driver.h>
#include <bench/ToolboxBenchMain.h>

namespace {

constexpr int kRepeats = 10;

void RunOrFail(benchmark::State& state, const std::vector<std::string>& steps) {
  for (auto _ : state) {
    const DriverRun run = RunHeadless("SHFLD", steps);
    if (run.exitCode != 0) {
      state.SkipWithError(run.error.c_str());
      return;
    }
  }
}

std::vector<std::string> Repeated(const std::vector<std::string>& interaction) {
  std::vector<std::string> steps;
  for (int i = 0; i < kRepeats; ++i) steps.insert(steps.end(), interaction.begin(), interaction.end());
  return steps;
}

// Loading the 2,492 towns and listing them all (an empty last query).
void BM_OpenPage(benchmark::State& state) { RunOrFail(state, {}); }

// Enter repeats the query; with empty boxes it lists every town.
void BM_ListEverything(benchmark::State& state) { RunOrFail(state, Repeated({"enter"})); }

// Leaving the empty province box fills the city box from every town (each checked against the
// box's own prefix search) and lists every town.
void BM_LeaveEmptyProvinceBox(benchmark::State& state) { RunOrFail(state, Repeated({"focus", "617", "focus", "654"})); }

// Choosing a province fills its cities and lists its towns.
void BM_ChooseProvince(benchmark::State& state) { RunOrFail(state, Repeated({"pick", "617", "1"})); }

BENCHMARK(BM_OpenPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListEverything)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveEmptyProvinceBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseProvince)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunToolboxBenchmarks(argc, argv, "bench_fortify"); }
