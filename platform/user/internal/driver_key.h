#pragma once
// Pass-key of the layer's entry points that only the test driver may call:
// program code cannot make one.
namespace tw::testing {
struct UserDriverKey;
}

namespace tw::user {

class DriverKey {
  friend struct tw::testing::UserDriverKey;
  DriverKey() = default;
};

}  // namespace tw::user
