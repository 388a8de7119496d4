// The main of the benchmarks that run the toolbox: a fresh home seeded with the shipped data, on
// the offscreen platform, the toolbox loaded, then the registered benchmarks.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include <app/Driver.h>

// The home of the run (VEMO_HOME), set by RunToolboxBenchmarks.
inline std::string& BenchHome() {
  static std::string home;
  return home;
}

inline int RunToolboxBenchmarks(int argc, char** argv, const char* name) {
  char home[] = "/tmp/vemo-bench-XXXXXX";
  if (!mkdtemp(home)) return 1;
  BenchHome() = home;
  setenv("VEMO_HOME", home, 1);
  setenv("VEMO_SHARE", VEMO_SHARE_DIR, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::string error;
  if (!LoadToolbox(error)) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
