// WildcardMatch on a long page title against a filter pattern of many '*'
// separated words that fails only at its last word: the case a backtracking
// matcher takes exponential time for.
#include <benchmark/benchmark.h>

#include <string>

#include "core/URLText.h"

namespace {

const char* const kWords[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa",
                              "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma", "tau", "upsilon"};

// 4,000 characters made of the words over and over, so that every word of
// the pattern is found many times before the match fails.
std::string MakeTitle() {
  std::string title;
  for (int i = 0; title.size() < 4000; ++i) {
    title += kWords[i % 20];
    title += ' ';
  }
  title.resize(4000);
  return title;
}

// "*alpha*beta*...*tau*missing": 20 words, the last one absent.
std::string MakePattern() {
  std::string pattern;
  for (int i = 0; i < 19; ++i) pattern += std::string("*") + kWords[i];
  return pattern + "*omega*";
}

void BM_WildcardMatchFailing(benchmark::State& state) {
  const std::string title = MakeTitle();
  const std::string pattern = MakePattern();
  for (auto _ : state) {
    BOOL matched = WildcardMatch(pattern.c_str(), title.c_str());
    benchmark::DoNotOptimize(matched);
    if (matched) state.SkipWithError("pattern matched");
  }
}
BENCHMARK(BM_WildcardMatchFailing)->Unit(benchmark::kMicrosecond);

void BM_WildcardMatchSucceeding(benchmark::State& state) {
  const std::string title = MakeTitle();
  const std::string pattern = MakePattern().substr(0, MakePattern().size() - 7) + "*";
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatch(pattern.c_str(), title.c_str()));
}
BENCHMARK(BM_WildcardMatchSucceeding)->Unit(benchmark::kMicrosecond);

}  // namespace
