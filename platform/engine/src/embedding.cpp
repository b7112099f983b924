// The in-place windows of WebBrowser objects and what the control channel
// says of them (contract in embedding.h).
#include "engine/src/embedding.h"

#include <mutex>
#include <unordered_map>

#include <windows.h>

#include "user/internal/control_channel.h"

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
// The page as plain text on white, wrapped to the window: enough for a
// person and a snapshot to see which page a window shows. (The engine lays
// out no page; the program relies on none.)
void PaintPage(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  std::string text;
  if (Browser* browser = BrowserInWindow(hwnd))
    if (Document* document = browser->top().document())
      if (Element* body = document->body()) text = body->innerText();
  if (!text.empty()) {
    // The model keeps UTF-8; the window draws the ANSI code page.
    const int wide_length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(wide_length), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), wide_length);
    const int ansi_length = WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(ansi_length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, ansi.data(), ansi_length, nullptr, nullptr);
    RECT area = client;
    InflateRect(&area, -8, -8);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, ansi.c_str(), static_cast<int>(ansi.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK EmbeddingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PaintPage(hwnd);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;  // the paint fills it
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
