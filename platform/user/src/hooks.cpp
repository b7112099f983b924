// Thread hooks: WH_GETMESSAGE and WH_MOUSE are called; other types are kept
// but never called.
#include <algorithm>
#include <string>

#include <user/queue.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/internal/desktop.h"
#include "user/internal/loop.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// A chain being called: CallNextHookEx continues after the hook that runs.
struct ChainCall {
  // A copy that shares ownership of the hooks, so one that is removed while the chain runs stays
  // valid until the call ends.
  std::vector<HookPtr> chain;
  // Position in chain of the hook now running.
  std::size_t index;
};
// Nested calls stack up with the innermost at the back. The pointers refer to locals of call_from
// and are valid only while those calls last.
thread_local std::vector<ChainCall*> t_calls;

// Runs just one hook, the first live one at or after start. The others run only if that hook calls
// CallNextHookEx. With none left the result is 0.
LRESULT call_from(std::vector<HookPtr> chain, std::size_t start, int code, WPARAM wp, LPARAM lp) {
  for (std::size_t i = start; i < chain.size(); ++i) {
    // A hook removed after the chain was copied is skipped. In a chain C, B, A, if C unhooks B and
    // then calls on, A runs next.
    if (!chain[i]->live) continue;
    ChainCall call{chain, i};
    t_calls.push_back(&call);
    struct Pop {
      // Done in a destructor so that the entry goes after the hook has returned, and also if an
      // exception passes through.
      ~Pop() { t_calls.pop_back(); }
    } pop;
    return chain[i]->proc(code, wp, lp);
  }
  return 0;
}

// Keeps the order of t.hooks, newest first, because SetWindowsHookExA inserts at the front.
std::vector<HookPtr> chain_of(const ThreadState& t, int type) {
  std::vector<HookPtr> out;
  for (const HookPtr& h : t.hooks)
    if (h->type == type && h->live) out.push_back(h);
  return out;
}

const char* hook_name(int type) {
  switch (type) {
    case WH_MSGFILTER: return "WH_MSGFILTER";
    case WH_JOURNALRECORD: return "WH_JOURNALRECORD";
    case WH_JOURNALPLAYBACK: return "WH_JOURNALPLAYBACK";
    case WH_KEYBOARD: return "WH_KEYBOARD";
    case WH_CALLWNDPROC: return "WH_CALLWNDPROC";
    case WH_CBT: return "WH_CBT";
    case WH_SYSMSGFILTER: return "WH_SYSMSGFILTER";
    case WH_DEBUG: return "WH_DEBUG";
    case WH_SHELL: return "WH_SHELL";
    case WH_FOREGROUNDIDLE: return "WH_FOREGROUNDIDLE";
    case WH_CALLWNDPROCRET: return "WH_CALLWNDPROCRET";
    case WH_KEYBOARD_LL: return "WH_KEYBOARD_LL";
    case WH_MOUSE_LL: return "WH_MOUSE_LL";
    default: return "?";
  }
}

bool hook_in_use(DWORD value);

}  // namespace

// The hook receives a pointer to the caller's message and can change it in place. wParam tells it
// whether the message is being removed or only looked at.
void call_getmessage_hooks(ThreadState& t, bool remove, MSG& msg) {
  auto chain = chain_of(t, WH_GETMESSAGE);
  if (chain.empty()) return;
  call_from(std::move(chain), 0, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
}

// True when the hook that ran first returned nonzero. Hooks further down affect this only through
// the value it passes back.
bool call_mouse_hooks(ThreadState& t, bool remove, UINT message, MOUSEHOOKSTRUCTEX& info) {
  auto chain = chain_of(t, WH_MOUSE);
  if (chain.empty()) return false;
  return call_from(std::move(chain), 0, remove ? HC_ACTION : HC_NOREMOVE, message,
                   reinterpret_cast<LPARAM>(&info)) != 0;
}

void clear_hooks(ThreadState& t) {
  // Clearing live matters for chains already running: they hold their own copies and would
  // otherwise still call these hooks.
  for (const HookPtr& h : t.hooks) h->live = false;
  t.hooks.clear();
}

namespace {

// Guards g_hook_handles, which all threads share.
std::mutex g_hooks_mutex;
std::vector<DWORD> g_hook_handles;  // of every thread

bool hook_in_use(DWORD value) {
  std::lock_guard lock(g_hooks_mutex);
  return std::find(g_hook_handles.begin(), g_hook_handles.end(), value) != g_hook_handles.end();
}

}  // namespace
}  // namespace tw::user

using namespace tw::user;

HHOOK SetWindowsHookExA(int type, HOOKPROC proc, HINSTANCE, DWORD thread_id) {
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  // 8 lies within the range of hook types but is refused as well.
  if (type < WH_MSGFILTER || type > WH_MOUSE_LL || type == 8) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  ThreadState* t = nullptr;
  if (thread_id == 0) {
    tw::detail::fixme("SetWindowsHookEx system-wide hook (installed for the calling thread)");
    t = &this_thread();
  } else if (thread_id == this_thread().id) {
    t = &this_thread();
  } else if (!(t = find_thread(thread_id))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Such a hook is still installed and gets a valid handle; it just never runs.
  if (type != WH_GETMESSAGE && type != WH_MOUSE)
    tw::detail::fixme(std::string("SetWindowsHookEx ") + hook_name(type) + " (never called)");
  auto hook = std::make_shared<Hook>();
  // The new value must differ from the hook handles of every thread as well as from whatever
  // handle_in_use reports.
  DWORD value = allocate_user_handle([](DWORD v) { return hook_in_use(v) || handle_in_use(v); });
  hook->handle = ValueToHandle<HHOOK>(value);
  hook->type = type;
  hook->proc = proc;
  {
    std::lock_guard lock(g_hooks_mutex);
    g_hook_handles.push_back(value);
  }
  // The newest hook goes to the front and is therefore called first.
  t->hooks.insert(t->hooks.begin(), hook);
  return hook->handle;
}

// Searches only the calling thread's hooks, so a hook installed for another thread is not found
// from here.
BOOL UnhookWindowsHookEx(HHOOK handle) {
  ThreadState& t = this_thread();
  auto it = std::find_if(t.hooks.begin(), t.hooks.end(), [&](const HookPtr& h) { return h->handle == handle; });
  if (it == t.hooks.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  (*it)->live = false;
  t.hooks.erase(it);
  std::lock_guard lock(g_hooks_mutex);
  auto& v = g_hook_handles;
  // Dropping the value makes it available to later hooks again.
  v.erase(std::remove(v.begin(), v.end(), HandleToValue(handle)), v.end());
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK handle, int code, WPARAM wp, LPARAM lp) {
  // The innermost chain call that is running this hook knows what comes next,
  // even when the hook has just removed itself.
  for (auto it = t_calls.rbegin(); it != t_calls.rend(); ++it) {
    ChainCall& call = **it;
    // With A, B and C installed in that order the chain is C, B, A. When C at index 0 calls on,
    // the search resumes at index 1 and B runs.
    if (call.chain[call.index]->handle == handle) return call_from(call.chain, call.index + 1, code, wp, lp);
  }
  ThreadState& t = this_thread();
  auto at = std::find_if(t.hooks.begin(), t.hooks.end(), [&](const HookPtr& h) { return h->handle == handle; });
  // Reached when the hook is not running in any chain on this thread. An unknown handle gives 0; a
  // known one continues with the hooks after it in a fresh chain.
  if (at == t.hooks.end()) return 0;
  auto chain = chain_of(t, (*at)->type);
  auto pos = std::find(chain.begin(), chain.end(), *at);
  return call_from(std::move(chain), static_cast<std::size_t>(pos - chain.begin()) + 1, code, wp, lp);
}
