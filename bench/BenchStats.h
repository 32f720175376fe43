#pragma once
// What the benchmark programs keep of their timed runs, to print a summary against their goals after
// Google Benchmark has run: every sample in milliseconds by row name, and the figures made of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace benchstats {

inline std::map<std::string, std::vector<double>>& samples() {
  static std::map<std::string, std::vector<double>> s;
  return s;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The fastest run: what the code costs when the machine is quiet.
inline double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// Runs `work` once per iteration: each run is a sample under `name` and the iteration's manual time.
template <class Fn>
void timed(benchmark::State& state, const std::string& name, Fn&& work) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    samples()[name].push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
}

}  // namespace benchstats
