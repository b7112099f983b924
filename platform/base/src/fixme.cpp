#include "base/internal/fixme.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace tw::detail {
namespace {

struct Log {
  std::mutex mutex;
  std::set<std::string, std::less<>> printed;  // for the whole process
  std::vector<std::string> pending;           // since the last take
};

Log& log() {
  static Log l;
  return l;
}

bool printed_on_request() {
  // The standard-error lines are for whoever works on the layer: only
  // TWPLATFORM_FIXME=1 asks for them. The record stays either way.
  static const bool on = [] {
    const char* v = std::getenv("TWPLATFORM_FIXME");
    return v && v[0] == '1' && v[1] == '\0';
  }();
  return on;
}

}  // namespace

void fixme(std::string_view what) {
  auto& l = log();
  std::lock_guard lock(l.mutex);
  bool seen_pending = false;
  for (const auto& p : l.pending)
    if (p == what) seen_pending = true;
  if (!seen_pending) l.pending.emplace_back(what);
  if (l.printed.find(what) == l.printed.end()) {
    l.printed.emplace(what);
    if (printed_on_request()) std::fprintf(stderr, "fixme: %.*s\n", static_cast<int>(what.size()), what.data());
  }
}

std::vector<std::string> take_fixmes() {
  auto& l = log();
  std::lock_guard lock(l.mutex);
  std::vector<std::string> out;
  out.swap(l.pending);
  return out;
}

}  // namespace tw::detail
