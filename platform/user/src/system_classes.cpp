#include "user/src/system_classes.h"

#include <mutex>

namespace tw::user {

// Rows: one registration function per control, declared in its own header.
using RegisterFn = void (*)();
static const RegisterFn kSystemClasses[] = {
    nullptr,
};

void ensure_system_classes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (RegisterFn f : kSystemClasses)
      if (f) f();
  });
}

}  // namespace tw::user
