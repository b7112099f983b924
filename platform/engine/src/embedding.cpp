// The in-place windows of WebBrowser objects and what the control channel
// says of them (contract in embedding.h).
#include "engine/src/embedding.h"

#include <mutex>
#include <unordered_map>

#include <windows.h>

#include <engine/browser.h>
#include <engine/dom.h>
#include <engine/frame.h>

#include "engine/src/page_view.h"
#include "user/internal/control_channel.h"

namespace tw::engine::com {
namespace {

struct Note {
  Browser* browser = nullptr;
  int text_size = 2;
};

struct Embeddings {
  std::mutex mutex;
  std::unordered_map<HWND, Note> notes;
};

Embeddings& embeddings() {
  static Embeddings* e = new Embeddings;  // outlives windows destroyed at exit
  return *e;
}

// The note goes with the window, so a handle never names a browser that is
// gone: the object destroys its window before its browser. The window shows
// nothing itself: the view inside it covers it, and the page window inside
// that draws the page.
LRESULT CALLBACK EmbeddingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      CreateWindowExA(0, kDocObjectViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cs->cx, cs->cy,
                      hwnd, nullptr, nullptr, nullptr);
      return 0;
    }
    case WM_SIZE:
      if (HWND view = GetWindow(hwnd, GW_CHILD)) MoveWindow(view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;  // covered by the view
    case WM_MOUSEWHEEL:
      // The wheel goes to the focus; with the focus here it turns the page.
      if (HWND page = PageWindowOf(hwnd)) return SendMessageA(page, msg, wParam, lParam);
      break;
    case WM_NCDESTROY: {
      Embeddings& e = embeddings();
      std::lock_guard lock(e.mutex);
      e.notes.erase(hwnd);
      break;
    }
    default: break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterEmbeddingClass() {
  static std::once_flag once;
  std::call_once(once, [] { tw::detail::register_window_describer(kEmbeddingClass, DescribeEmbedding); });
  RegisterPageClasses();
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
  e.notes[window].browser = browser;
}

void NoteTextSize(HWND window, int size) {
  {
    Embeddings& e = embeddings();
    std::lock_guard lock(e.mutex);
    auto it = e.notes.find(window);
    if (it == e.notes.end()) return;
    it->second.text_size = size;
  }
  InvalidatePage(window);
}

int EmbeddingTextSize(HWND window) {
  Embeddings& e = embeddings();
  std::lock_guard lock(e.mutex);
  auto it = e.notes.find(window);
  return it == e.notes.end() ? 2 : it->second.text_size;
}

Browser* BrowserInWindow(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  Embeddings& e = embeddings();
  std::lock_guard lock(e.mutex);
  auto it = e.notes.find(window);
  return it == e.notes.end() ? nullptr : it->second.browser;
}

namespace {

// At most this many decision lines in all: a page of thousands of images
// still gives a description of bounded size.
constexpr int kMaxDecisionLines = 500;

void DescribeDecisions(const Frame& frame, const std::string& path, int depth, int& left, std::string& out) {
  for (const std::string& line : frame.decisions()) {
    if (left <= 0) return;
    --left;
    out += "decision " + path + " " + line + "\n";
  }
  if (depth >= 8) return;
  const auto& children = frame.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i]) DescribeDecisions(*children[i], path + "." + std::to_string(i), depth + 1, left, out);
}

// One line per document of the page, the top first and each frame's below
// it ("top", "top.0", ...): its body's inline "zoom" and its body's HTML;
// then the top document's selected text when it has one.
void DescribeDocuments(const Frame& frame, const std::string& label, std::string& out, int depth = 0) {
  using tw::detail::quote_text;
  if (const Document* document = frame.document())
    if (const Element* body = document->body()) {
      out += "document " + label + " zoom " + quote_text(body->styleProperty("zoom").value_or("")) + " body " +
             quote_text(body->innerHTML()) + "\n";
    }
  if (depth >= 16) return;
  for (std::size_t i = 0; i < frame.children().size(); ++i)
    if (frame.children()[i]) DescribeDocuments(*frame.children()[i], label + "." + std::to_string(i), out, depth + 1);
}

}  // namespace

std::string DescribeEmbedding(HWND window) {
  Browser* b = BrowserInWindow(window);
  if (!b) return {};
  using tw::detail::quote_text;
  std::string out = "url " + quote_text(b->LocationURL()) + "\ntitle " + quote_text(b->LocationName()) +
                    "\nready " + std::to_string(b->ReadyState()) + "\nbusy " + (b->Busy() ? "1" : "0") + "\n";
  int left = kMaxDecisionLines;
  DescribeDecisions(b->top(), "0", 0, left, out);
  DescribeDocuments(b->top(), "top", out);
  if (Document* top = b->top().document(); top && top->selection().type() == "Text")
    out += "selection " + quote_text(top->selection().createRange().text()) + "\n";
  return out + DescribePage(window);
}

}  // namespace tw::engine::com
