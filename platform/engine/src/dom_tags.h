#pragma once
// Small tests on tag names shared by the model's walkers.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tw::engine {

// Whether the (upper-case) tag is one of the list.
inline bool InList(const std::string& tag, std::initializer_list<std::string_view> list) {
  for (std::string_view t : list)
    if (tag == t) return true;
  return false;
}

}  // namespace tw::engine
