#include "user/internal/presenter.h"

#include <atomic>

#include "user/internal/wnd.h"

namespace tw::user {
namespace {

std::atomic<presenter::Hooks*> g_hooks{nullptr};
std::atomic<int> g_width{1024};
std::atomic<int> g_height{768};

}  // namespace

int screen_width() { return g_width.load(); }
int screen_height() { return g_height.load(); }

namespace presenter {

void install(Hooks* hooks) { g_hooks = hooks; }
Hooks* hooks() { return g_hooks.load(); }

void set_screen_size(int width, int height) {
  if (width > 0 && height > 0) {
    g_width = width;
    g_height = height;
  }
}

}  // namespace presenter
}  // namespace tw::user
