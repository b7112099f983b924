#pragma once
// Runs the resource compiler as the build runs it: scripts written into a
// fresh temporary folder, compiled there, the generated source and the
// diagnostics read back.
#include <gtest/gtest.h>
#include <platform/testing/base.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace tw::testing {

struct RcResult {
  int status = -1;
  std::string diagnostics;  // stderr
  std::string source;       // the generated file, empty when not written
};

// files: path in the folder -> text; scripts: the paths compiled, in order,
// with "-I inc".
inline RcResult run_rc(const std::map<std::string, std::string>& files, const std::vector<std::string>& scripts) {
  TempFolder dir;
  for (const auto& [name, text] : files) dir.write(name, text);
  std::string cmd = "cd '" + dir.linux_path() + "' && '" TW_RC_PATH "' -I inc -o out.cpp";
  for (const auto& s : scripts) cmd += " " + s;
  cmd += " > stdout.txt 2> stderr.txt; echo $? > status.txt";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  RcResult r;
  r.status = std::atoi(dir.read("status.txt").c_str());
  r.diagnostics = dir.read("stderr.txt");
  if (dir.exists("out.cpp")) r.source = dir.read("out.cpp");
  return r;
}

}  // namespace tw::testing
