// Loading and saving the main settings file with every key present.
#include <benchmark/benchmark.h>
#include <platform/testing/base.h>

#include "core/Settings.h"

namespace {

void BM_SettingsLoad(benchmark::State& state) {
  tw::testing::TempFolder dir;
  CSettings settings;
  settings.StartupURLList.Add("http://www.example.com/");
  settings.SaveTo(dir.win_path().c_str());
  for (auto _ : state) {
    settings.LoadFrom(dir.win_path().c_str());
    benchmark::DoNotOptimize(settings.MaxChild);
  }
}
BENCHMARK(BM_SettingsLoad)->Unit(benchmark::kMicrosecond);

void BM_SettingsSave(benchmark::State& state) {
  tw::testing::TempFolder dir;
  CSettings settings;
  settings.StartupURLList.Add("http://www.example.com/");
  for (auto _ : state) settings.SaveTo(dir.win_path().c_str());
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

// What the program does at start and at exit: a full file read, then written.
void BM_SettingsLoadAndSave(benchmark::State& state) {
  tw::testing::TempFolder dir;
  CSettings settings;
  settings.StartupURLList.Add("http://www.example.com/");
  settings.SaveTo(dir.win_path().c_str());
  for (auto _ : state) {
    settings.LoadFrom(dir.win_path().c_str());
    settings.SaveTo(dir.win_path().c_str());
  }
}
BENCHMARK(BM_SettingsLoadAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
