// The in-place windows of WebBrowser objects and what the control channel
// says of them (contract in embedding.h).
#include "engine/src/embedding.h"

#include <mutex>
#include <unordered_map>

#include <windows.h>

#include "user/src/control_channel.h"

namespace tw::engine::com {
namespace {

struct Embeddings {
  std::mutex mutex;
  std::unordered_map<HWND, Browser*> browsers;
};

Embeddings& embeddings() {
  static Embeddings* e = new Embeddings;  // outlives windows destroyed at exit
  return *e;
}

// The note goes with the window, so a handle never names a browser that is
// gone: the object destroys its window before its browser.
LRESULT CALLBACK EmbeddingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCDESTROY) {
    Embeddings& e = embeddings();
    std::lock_guard lock(e.mutex);
    e.browsers.erase(hwnd);
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterEmbeddingClass() {
  static std::once_flag once;
  std::call_once(once, [] { tw::detail::register_window_describer(kEmbeddingClass, DescribeEmbedding); });
  WNDCLASSEXA wc{};
  if (GetClassInfoExA(nullptr, kEmbeddingClass, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = EmbeddingProc;
  wc.lpszClassName = kEmbeddingClass;
  RegisterClassExA(&wc);
}

void NoteEmbedding(HWND window, Browser* browser) {
  Embeddings& e = embeddings();
  std::lock_guard lock(e.mutex);
  e.browsers[window] = browser;
}

Browser* BrowserInWindow(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  Embeddings& e = embeddings();
  std::lock_guard lock(e.mutex);
  auto it = e.browsers.find(window);
  return it == e.browsers.end() ? nullptr : it->second;
}

std::string DescribeEmbedding(HWND window) {
  Browser* b = BrowserInWindow(window);
  if (!b) return {};
  using tw::detail::quote_text;
  return "url " + quote_text(b->LocationURL()) + "\ntitle " + quote_text(b->LocationName()) + "\nready " +
         std::to_string(b->ReadyState()) + "\nbusy " + (b->Busy() ? "1" : "0") + "\n";
}

}  // namespace tw::engine::com
