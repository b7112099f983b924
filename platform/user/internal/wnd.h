#pragma once
// The window objects of this process: classes, windows, the table that maps
// handles to them, the tree with its Z order, and window geometry.
//
// Ownership: the table owns every window (shared_ptr); the tree links are raw
// pointers, removed when a window is unlinked at WM_NCDESTROY. A window
// procedure may destroy any window, so code that calls one keeps a WindowPtr
// or looks the handle up again afterwards.
//
// Threads: the table may be searched from any thread (PostMessage); a
// window's fields are touched only on the window's own thread.
//
// A forked child starts without its parent's windows: they belong to the
// parent, whose handles the child reaches through the desktop like any
// other process's.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <user/window.h>

namespace tw::user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON icon_small = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menu_name = nullptr;  // as given (a string the caller keeps, or an id)
  std::vector<BYTE> extra;     // class extra bytes
  bool system = false;         // registered by the layer; survives resets
  int windows = 0;             // live windows of the class
};
using ClassPtr = std::shared_ptr<WindowClass>;

enum class Stage { Creating, Alive, Destroying };

// What a window still has to paint (paint.h). The update region is kept as
// a few rectangles (parts that meet, or that lie close, are joined) and the
// rectangle that bounds them, in client coordinates: a paint is clipped to
// the parts, never to less than was invalidated.
struct PaintState {
  RECT update{};          // empty: nothing to paint
  std::vector<RECT> parts;  // the update region; update bounds them
  bool erase = false;     // WM_ERASEBKGND due at the next BeginPaint
  bool frame = false;     // WM_NCPAINT due
  bool internal = false;  // WM_PAINT due even with an empty update region
  std::shared_ptr<void> surface;  // a top-level window's pixels (an HBITMAP)
  // The parts of a top-level window's surface that contexts may have drawn
  // on since a presenter last showed them (window coordinates): a few
  // rectangles, overlapping ones merged, so that a caret in one corner and
  // a pane in another do not send everything between them.
  std::vector<RECT> drawn;
};

struct Property {
  std::string name;  // "#123" for an integer atom
  ATOM atom = 0;     // nonzero when set by atom
  HANDLE data = nullptr;
};

struct Window {
  HWND handle = nullptr;
  ClassPtr cls;
  DWORD thread = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  WNDPROC proc = nullptr;
  Window* parent = nullptr;       // a root for top-level windows
  HWND owner = nullptr;           // top-level windows only
  std::vector<Window*> children;  // Z order, top first
  // Where the window was last found among its parent's children: a walk
  // of the siblings finds each next one at once.
  std::size_t sibling_hint = 0;
  LONG_PTR id = 0;                // GWLP_ID: a child's id, a top-level window's menu
  LONG_PTR user_data = 0;
  HINSTANCE instance = nullptr;
  RECT rect{};         // in the parent's client coordinates
  RECT normal_rect{};  // the restored rectangle while minimized or maximized
  bool restore_to_maximized = false;
  std::string text;
  std::vector<Property> props;
  std::vector<BYTE> extra;  // extra window bytes of the class
  HICON icon_big = nullptr;
  HICON icon_small = nullptr;
  HWND last_active_popup = nullptr;
  Stage stage = Stage::Creating;
  bool destroy_sent = false;
  bool root = false;  // the desktop or the message root
  PaintState paint;
};
using WindowPtr = std::shared_ptr<Window>;

// --- table -----------------------------------------------------------------
WindowPtr find_window(HWND hwnd);
// The window when it exists and is not a root; sets ERROR_INVALID_WINDOW_HANDLE
// otherwise.
WindowPtr find_or_fail(HWND hwnd);
bool handle_in_use(DWORD value);
WindowPtr add_window(ClassPtr cls);  // a new handle, not yet linked
void remove_window(HWND hwnd);
Window& desktop_window();
Window& message_root();
// Handles of every window of the given thread (0: all), parents first.
std::vector<HWND> windows_of_thread(DWORD thread);

// --- classes -----------------------------------------------------------------
ClassPtr find_class(LPCSTR name_or_atom);
// For the areas that add system classes (controls). Fails when the name exists.
ATOM register_system_class(const WNDCLASSEXA& wc);
void unregister_program_classes();  // test driver reset

// --- tree --------------------------------------------------------------------
inline bool is_top_level(const Window* w) { return w->parent && w->parent->root; }
Window* parent_of(const Window* w);  // the parent, or nullptr for a top-level window
Window* root_of(Window* w);          // GA_ROOT
// Links w into parent's children: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or after a sibling. Top-level windows keep WS_EX_TOPMOST
// ones above the rest, and a window raised to the top takes the windows it
// owns above itself.
void link(Window* w, Window* parent, HWND insert_after);
void unlink(Window* w);
// How often the calling thread made, activated or raised a top-level window
// (even one already on top of this process's windows): the desktop's window
// table orders processes by it. note_raise counts one.
unsigned top_level_raises();
void note_raise();
// How often the calling thread linked or unlinked a top-level or
// message-only window: its Z order among them may have changed.
unsigned top_level_links();
// Whether link(w, w->parent, after) would leave the Z order as it is.
bool z_unchanged(const Window* w, HWND insert_after);
// Windows of the subtree, parents first, siblings in Z order.
void collect_subtree(Window* w, std::vector<HWND>& out);

// --- geometry ------------------------------------------------------------------
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Insets nonclient_insets(DWORD style, DWORD ex_style);
// The client rectangle in the parent's client coordinates.
RECT client_in_parent(const Window* w);
// The screen position of the client area's origin, and of the window rect.
POINT client_origin(const Window* w);
RECT screen_rect(const Window* w);
bool visible_chain(const Window* w);  // the window and all its ancestors

// Screen size: 1024 x 768, or the display's when a presenter shows the
// windows on one (presenter.h).
int screen_width();
int screen_height();

}  // namespace tw::user
