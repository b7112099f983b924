#pragma once
// What the benchmarks read about a process's memory.
#include <fstream>
#include <string>

#include <sys/types.h>

// Peak resident set of a running process in kB, from /proc; -1 when it
// cannot be read.
inline long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}
