// The shape of the cursor, per thread.
#include <user/cursor.h>

namespace {

thread_local HCURSOR g_cursor = nullptr;

}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}

HCURSOR GetCursor() { return g_cursor; }
