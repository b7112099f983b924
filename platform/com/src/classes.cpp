/*
 * Keeps the in-process class rows in a function-local static, so registrations during static
 * initialisation find it constructed.
 */
#include "com/internal/classes.h"

#include <vector>

namespace tw::com {
namespace {

std::vector<InprocClass>& table() {
  static std::vector<InprocClass> v;
  return v;
}

}  // namespace

void register_inproc_class(const CLSID* clsid, CreateFn create) { table().push_back({clsid, create}); }

std::span<const InprocClass> inproc_classes() { return table(); }

}  // namespace tw::com
