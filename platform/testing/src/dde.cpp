// Test driver of the DDE library.
#include "platform/testing/dde.h"

#include "dde/internal/services.h"

namespace tw::testing {

// Copies the entries into plain values, so the result stays as it was when services come or go
// later.
std::vector<DdeService> RegisteredDdeServices() {
  std::vector<DdeService> out;
  for (const dde::services::Entry& e : dde::services::list()) out.push_back(DdeService{e.process.pid, e.instance, e.name});
  return out;
}

// Joins the names with single spaces, in list order; without services the result is empty.
std::string DescribeDdeServices() {
  std::string out;
  for (const DdeService& s : RegisteredDdeServices()) {
    if (!out.empty()) out += ' ';
    out += s.name;
  }
  return out;
}

}  // namespace tw::testing
