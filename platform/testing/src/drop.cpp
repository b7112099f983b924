// Files dropped from the shell, as a user drops them.
#include "platform/testing/shell.h"
#include "shell/internal/dropfiles.h"

namespace tw::testing {

HWND DropFiles(HWND over, POINT client_point, const std::vector<std::string>& paths) {
  return tw::detail::drop_files(over, client_point, paths).target;
}

}  // namespace tw::testing
