// Instances, string handles and the name service of the DDE library.
#include <ddeml.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <winnls.h>

#include "base/internal/fixme.h"
#include "dde/internal/services.h"
#include "dde/internal/state.h"
#include "user/internal/thread.h"

namespace tw::dde {

// Built on first use, which the language makes thread-safe.
State& state() {
  static State s;
  return s;
}

// The pointer is good until the instance is erased, so do not keep it past an unlock.
Instance* find(State& s, DWORD id) {
  auto it = s.instances.find(id);
  return it == s.instances.end() ? nullptr : &it->second;
}

// Compares case-blind with the strings in the table, so "System" and "SYSTEM" share one handle,
// spelled as first made. A new entry starts with no uses; the caller has to add one, since entries
// leave the table when a use is dropped.
std::uintptr_t intern(State& s, const char* text) {
  for (auto& [value, str] : s.strings)
    if (lstrcmpiA(str.text.c_str(), text) == 0) return value;
  const std::uintptr_t value = s.next_string++;
  s.strings[value] = String{text, 0};
  return value;
}

// Counts twice: per instance, so that DdeUninitialize can give back what is left, and over all
// instances, so that the text goes with its last use. The value must name a known string, as
// operator[] would otherwise make an empty one.
void add_use(State& s, Instance& inst, std::uintptr_t value) {
  ++inst.uses[value];
  ++s.strings[value].uses;
}

// Takes n uses of the instance away; the string goes with its last use.
void drop_uses(State& s, Instance& inst, std::uintptr_t value, int n) {
  // A value the instance does not use leaves the total alone. With 2 uses here and 1 in another
  // instance, n = 2 removes this instance's entry and leaves the text with 1.
  auto it = inst.uses.find(value);
  if (it == inst.uses.end()) return;
  it->second -= n;
  if (it->second <= 0) inst.uses.erase(it);
  auto str = s.strings.find(value);
  if (str != s.strings.end() && (str->second.uses -= n) <= 0) s.strings.erase(str);
}

UINT fail(Instance& inst, UINT error) {
  inst.last_error = error;
  return error;
}

HSZ make_string(State& s, Instance& inst, const std::string& text) {
  // Empty text has no handle and counts no use, so the null needs no drop later.
  if (text.empty()) return nullptr;
  const std::uintptr_t value = intern(s, text.c_str());
  add_use(s, inst, value);
  return handle_of<HSZ>(value);
}

std::string text_of(const State& s, HSZ hsz) {
  auto it = s.strings.find(value_of(hsz));
  return it == s.strings.end() ? std::string() : it->second.text;
}

namespace {
bool is_ansi(int code_page) { return code_page == CP_WINANSI || code_page == 0; }
}  // namespace

}  // namespace tw::dde

using namespace tw::dde;

// Makes a new instance when *pidInst is 0; otherwise it gives the named instance a new callback
// and new commands. Errors are returned directly, and a refused change of kind is also kept as the
// instance's last error.
UINT DdeInitializeA(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes) {
  if (!pidInst || !pfnCallback || ulRes != 0) return DMLERR_INVALIDPARAMETER;
  if ((afCmd & APPCLASS_MASK) == APPCLASS_MONITOR) {
    tw::detail::fixme("DdeInitialize APPCLASS_MONITOR");
    return DMLERR_DLL_USAGE;
  }
  State& s = state();
  std::unique_lock lock(s.mutex);
  if (*pidInst != 0) {
    Instance* inst = find(s, *pidInst);
    if (!inst) return DMLERR_INVALIDPARAMETER;
    // A client-only instance cannot turn into a server, nor the reverse.
    if ((inst->commands ^ afCmd) & APPCMD_CLIENTONLY) return fail(*inst, DMLERR_DLL_USAGE);
    inst->callback = pfnCallback;
    inst->commands = afCmd;
    return DMLERR_NO_ERROR;
  }
  // A standard instance answers conversations through a window of the
  // calling thread, where its callback runs.
  HWND window = nullptr;
  if (!(afCmd & APPCMD_CLIENTONLY)) {
    // Creating a window runs window-system code, so the lock is let go for it. No pointer into the
    // state is held across the gap, and the id is taken only afterwards, so a failure uses up no
    // id.
    lock.unlock();
    window = make_server_window();
    lock.lock();
    if (!window) return DMLERR_SYS_ERROR;
  }
  const DWORD id = s.next_instance++;
  Instance& inst = s.instances[id];
  inst.callback = pfnCallback;
  inst.commands = afCmd;
  inst.filter_inits = (afCmd & APPCMD_FILTERINITS) != 0;
  inst.thread = tw::user::this_thread().id;
  inst.window = window;
  *pidInst = id;
  return DMLERR_NO_ERROR;
}

// The order matters: conversations and window go first, while the instance can still be found for
// dropping their strings, then its registered names, its remaining string uses and at last the
// instance.
BOOL DdeUninitialize(DWORD idInst) {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!find(s, idInst)) return FALSE;
  }
  end_conversations(idInst);
  std::lock_guard lock(s.mutex);
  // end_conversations ran unlocked, so another thread may have removed the instance meanwhile.
  Instance* inst = find(s, idInst);
  if (!inst) return FALSE;
  if (!inst->services.empty()) services::remove(idInst, nullptr);
  while (!inst->uses.empty()) {
    // Copied, because drop_uses erases the entry it is given. Dropping all n uses at once removes
    // one entry per round, which ends the loop.
    auto [value, n] = *inst->uses.begin();
    drop_uses(s, *inst, value, n);
  }
  s.instances.erase(idInst);
  return TRUE;
}

UINT DdeGetLastError(DWORD idInst) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return DMLERR_INVALIDPARAMETER;
  // Reading clears the error: a second call in a row gives DMLERR_NO_ERROR.
  const UINT error = inst->last_error;
  inst->last_error = DMLERR_NO_ERROR;
  return error;
}

HSZ DdeCreateStringHandleA(DWORD idInst, LPCSTR psz, int iCodePage) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return nullptr;
  // The wire's decoders take names of up to 255 bytes, so the same limit holds here: 255 is
  // accepted, 256 refused.
  if (!psz || std::strlen(psz) > services::kMaxName || !is_ansi(iCodePage)) {
    if (iCodePage == CP_WINUNICODE) tw::detail::fixme("DdeCreateStringHandleA CP_WINUNICODE");
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  // Empty text gives null too, but without setting an error.
  if (!*psz) return nullptr;
  const std::uintptr_t value = intern(s, psz);
  add_use(s, *inst, value);
  return handle_of<HSZ>(value);
}

BOOL DdeFreeStringHandle(DWORD idInst, HSZ hsz) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return FALSE;
  // The instance must hold a use itself; a string known only through another instance cannot be
  // freed from here.
  if (!inst->uses.contains(value_of(hsz))) {
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return FALSE;
  }
  drop_uses(s, *inst, value_of(hsz), 1);
  return TRUE;
}

BOOL DdeKeepStringHandle(DWORD idInst, HSZ hsz) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return FALSE;
  // Here a string that only another instance uses will do; after this it lives on until this
  // instance lets go as well.
  if (!s.strings.contains(value_of(hsz))) {
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return FALSE;
  }
  add_use(s, *inst, value_of(hsz));
  return TRUE;
}

DWORD DdeQueryStringA(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return 0;
  auto it = s.strings.find(value_of(hsz));
  if (it == s.strings.end() || !is_ansi(iCodePage)) {
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return 0;
  }
  const std::string& text = it->second.text;
  // The length without the NUL, so the buffer needs one byte more.
  if (!psz) return static_cast<DWORD>(text.size());
  if (cchMax == 0) return 0;
  // One byte is kept for the NUL: for "System" with cchMax 4, n is 3 and psz gets "Sys".
  const std::size_t n = std::min<std::size_t>(text.size(), cchMax - 1);
  std::memcpy(psz, text.data(), n);
  psz[n] = '\0';
  return static_cast<DWORD>(n);
}

int DdeCmpStringHandles(HSZ hsz1, HSZ hsz2) {
  // Decided without the lock: equal handles are equal, and null sorts before everything else.
  if (hsz1 == hsz2) return 0;
  if (!hsz1) return -1;
  if (!hsz2) return 1;
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto a = s.strings.find(value_of(hsz1));
  auto b = s.strings.find(value_of(hsz2));
  // Handles the process does not know order by their values.
  if (a == s.strings.end() || b == s.strings.end()) return value_of(hsz1) < value_of(hsz2) ? -1 : 1;
  const int r = lstrcmpiA(a->second.text.c_str(), b->second.text.c_str());
  // lstrcmpiA promises only a sign, which is brought to -1, 0 or 1.
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return nullptr;
  // Stands for success and is not a data handle to be freed.
  const HDDEDATA ok = reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(1));
  if (inst->commands & APPCMD_CLIENTONLY) {
    fail(*inst, DMLERR_DLL_USAGE);
    return nullptr;
  }
  const bool reg = afCmd & DNS_REGISTER, unreg = afCmd & DNS_UNREGISTER;
  const bool on = afCmd & DNS_FILTERON, off = afCmd & DNS_FILTEROFF;
  // Each pair excludes itself, but one flag of each may come together: DNS_REGISTER with
  // DNS_FILTERON does both. No flag at all, an unknown flag or a non-null hsz2 is refused.
  if ((reg && unreg) || (on && off) || (!reg && !unreg && !on && !off) || hsz2 ||
      (afCmd & ~UINT{DNS_REGISTER | DNS_UNREGISTER | DNS_FILTERON | DNS_FILTEROFF})) {
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  if (reg || unreg) {
    // Stays null only for an unregister, where it means all names of the instance.
    const std::string* name = nullptr;
    if (hsz1) {
      auto it = s.strings.find(value_of(hsz1));
      if (it == s.strings.end()) {
        fail(*inst, DMLERR_INVALIDPARAMETER);
        return nullptr;
      }
      name = &it->second.text;
    } else if (reg) {
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    auto mine = inst->services.end();
    if (name)
      mine = std::find_if(inst->services.begin(), inst->services.end(),
                          [&](const std::string& n) { return lstrcmpiA(n.c_str(), name->c_str()) == 0; });
    if (reg) {
      // Registering a name again succeeds and adds nothing. The instance's own list changes only
      // after the shared table was written, so a failed add leaves it as it was.
      if (mine == inst->services.end()) {
        if (!services::add(idInst, HandleToValue(inst->window), *name)) {
          fail(*inst, DMLERR_SYS_ERROR);
          return nullptr;
        }
        inst->services.push_back(*name);
      }
    } else if (name) {
      if (mine == inst->services.end()) {
        fail(*inst, DMLERR_INVALIDPARAMETER);
        return nullptr;
      }
      services::remove(idInst, name);
      inst->services.erase(mine);
    } else {
      if (!inst->services.empty()) services::remove(idInst, nullptr);
      inst->services.clear();
    }
  }
  // Reached only when the registration part went through, so a refused call leaves the filter
  // unchanged.
  if (on) inst->filter_inits = true;
  if (off) inst->filter_inits = false;
  return ok;
}
