#pragma once
// Pass-key of the cross-process entry points that only the test driver
// (platform/testing/xproc.h) may call.
namespace tw::testing {
struct XprocDriverKey;
}

namespace tw::user {

class XprocKey {
  friend struct tw::testing::XprocDriverKey;
  XprocKey() = default;
};

}  // namespace tw::user
