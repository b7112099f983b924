#pragma once
// What the benchmarks of the whole program share: a fresh program folder
// with the program and its default files, and what they read about the
// running process.
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <windows.h>

#include "platform/testing/program.h"
#include "process_memory.h"

// A program folder of its own with tarnwick and its "default" folder.
inline std::unique_ptr<tw::testing::ProgramUnderTest> NewProgramFolder() {
  auto program = std::make_unique<tw::testing::ProgramUnderTest>(TW_TARNWICK_PATH);
  program->Place(TW_TARNWICK_DEFAULT_DIR, "default");
  return program;
}


// Writes the settings (the keys after those that keep the first start's
// questions away, "\n"-ended) and three local pages, starts the program on
// them and waits for its main window and control channel; the failure is the
// program's report when it did not come up.
struct StartedOnThreePages {
  pid_t pid = -1;
  HWND main = nullptr;
  std::string failure;
};
inline StartedOnThreePages StartOnThreePages(tw::testing::ProgramUnderTest& program, const std::string& more_keys) {
  program.Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nAlertQuit=0\n" + more_keys);
  std::vector<std::string> pages;
  for (const char* name : {"a", "b", "c"}) {
    program.Write(std::string("pages/") + name + ".html", "<html><head><title>Page</title></head><body></body></html>");
    pages.push_back("file://" + program.program_folder() + "/pages/" + name + ".html");
  }
  StartedOnThreePages started;
  started.pid = program.Start(pages);
  started.main = program.WaitForWindow("", "Tarnwick-Mutex");
  if (!started.main || !program.WaitForChannel(started.pid)) started.failure = program.Report();
  return started;
}

// Polls the other process every `every` until done() holds; false after
// the seconds. Nothing here waits on the program itself.
template <class Done>
bool PollUntil(Done done, int seconds, std::chrono::microseconds every) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(every);
  }
  return false;
}

// The processor time the process has used so far, in milliseconds.
inline double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's closing parenthesis; utime and stime
  // are the 12th and 13th of them.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::stod(field);
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The MDI client's children and how many are captioned by their page
// ("Page N"), from its description.
struct Children {
  int count = -1;
  int titled = 0;
};

inline Children DescribeChildren(const tw::testing::ControlClient& control, HWND client) {
  Children out;
  std::istringstream in(control.Describe(client).text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("children ", 0) == 0) out.count = std::stoi(line.substr(9));
    if (line.rfind("child ", 0) == 0 && line.find("\"Page ") != std::string::npos) ++out.titled;
  }
  return out;
}
