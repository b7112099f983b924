#include "platform/testing/tool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace tw::testing {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ToolRun RunTool(const std::string& path, const std::vector<std::string>& args, const std::string& desktop,
                const std::string& scratch, const std::function<bool(const std::function<bool()>&)>& wait) {
  std::vector<std::string> env_text{"TWPLATFORM_DESKTOP=" + desktop};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("TWPLATFORM_DESKTOP=", 0) != 0) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_text{path};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::string out = scratch + "/tool-out.txt", err = scratch + "/tool-err.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  ToolRun run;
  const bool spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env.data()) == 0;
  posix_spawn_file_actions_destroy(&files);
  if (!spawned) return run;
  int status = 0;
  if (wait) {
    if (!wait([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return run;
    }
  } else if (waitpid(pid, &status, 0) != pid) {
    return run;
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = read_file(out);
  run.err = read_file(err);
  return run;
}

}  // namespace tw::testing
