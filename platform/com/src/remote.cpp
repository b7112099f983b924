// Local servers and their clients in other processes.
//
// A process that registers a class object for CLSCTX_LOCAL_SERVER gets a
// hidden server window and an entry in the desktop's table of running
// servers. A client's CoCreateInstance finds the entry, asks the server's
// window for an object (the server's UI thread runs the class factory) and
// gets a proxy whose GetIDsOfNames and Invoke travel the same way: the
// server runs them on its window's thread between other messages and inside
// any modal loop, and a server gone or hung fails the call within the
// desktop's bound. The server keeps one reference per object it handed out,
// by client process; when a client releases its proxy, or ends, the server
// lets go of that client's references.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <objbase.h>
#include <oleauto.h>
#include <user/queue.h>
#include <user/window.h>
#include <winreg.h>

#include <com/object.h>

#include "com/internal/classes.h"
#include "com/internal/remote_wire.h"
#include "user/internal/desktop.h"
#include "user/internal/desktop_files.h"
#include "user/internal/xproc_call.h"

namespace tw::com {
namespace {

namespace desktop = user::desktop;

constexpr char kWindowClass[] = "TwComServer";
constexpr UINT_PTR kSweepTimer = 1;
// A client that ended without releasing is noticed at the next tick, or sooner when another call
// arrives, because serve sweeps before it does anything else.
constexpr UINT kSweepMs = 1000;
// Posted to the server window by close_window_if_idle. ServerProc tests for idleness again when it
// arrives, since a registration or a create may have come in between.
constexpr UINT kCloseIfIdle = WM_APP + 0x31;
// {6A1D3C52-8F0B-4E7A-9C61-2B5D7E904C13}: asks a proxy for itself.
constexpr GUID kIidRemote = {0x6A1D3C52, 0x8F0B, 0x4E7A, {0x9C, 0x61, 0x2B, 0x5D, 0x7E, 0x90, 0x4C, 0x13}};

// The start value goes with the process id so that a later process given the same id is not taken
// for this one. State::owner, the table's entries and the owner of each handed-out object are all
// compared in this form.
wire::Client self_client() {
  const desktop::Process p = desktop::self_process();
  return wire::Client{p.pid, p.start};
}
bool client_alive(const wire::Client& c) { return desktop::alive(desktop::Process{c.pid, c.start}); }

// The map entry owns one reference to factory, taken in CoRegisterClassObject and given back in
// CoRevokeClassObject.
struct ClassObject {
  CLSID clsid;
  IUnknown* factory;
};
// One entry stands for one reference held for one client. An object handed out twice has two
// entries under two ids, so a release of one id leaves the other usable.
struct Handed {
  IDispatch* object;
  wire::Client client;
};

// The mutex guards both maps and is not recursive. Code of a factory or object that ran under it
// and came back here, for instance to revoke a class, could hang; so serve_create, serve_release
// and the sweep take their pointers under the lock and call out after it.
struct State {
  std::mutex mutex;
  std::map<DWORD, ClassObject> classes;  // by cookie
  wire::Client owner;                     // whose they are: a forked child has none
  // Counting starts at 1 because CoRegisterClassObject leaves *cookie at 0 when it fails.
  DWORD next_cookie = 1;
  HWND window = nullptr;
  std::map<std::uint32_t, Handed> handed;  // by object id
  // Counting starts at 1 because object number 0 on the wire means a null object, both in
  // from_wire and in the proxy's Invoke.
  std::uint32_t next_object = 1;
};
State& state() {
  static State s;
  return s;
}

// True when the window serves nothing: no class object, no object handed out.
bool idle(State& s) { return s.classes.empty() && s.handed.empty(); }

// The window goes when it serves nothing, so that a later registration
// makes one on the desktop of that time. from_call: inside a call of the
// window, which must not end under it: the window closes from its queue.
void close_window_if_idle(bool from_call) {
  State& s = state();
  HWND window = nullptr;
  {
    std::lock_guard lock(s.mutex);
    if (!s.window || !idle(s)) return;
    window = s.window;
    // With the handle cleared before DestroyWindow, server_window makes a new window instead of
    // returning the one that is going. For from_call it stays set, because ServerProc compares it
    // with its own handle before it closes.
    if (!from_call) s.window = nullptr;
  }
  if (from_call) {
    PostMessageA(window, kCloseIfIdle, 0, 0);
  } else {
    DestroyWindow(window);
  }
}

// --- the desktop's table --------------------------------------------------------------------

bool same_clsid(const servers::Entry& e, REFCLSID clsid) { return std::memcmp(e.clsid, &clsid, sizeof e.clsid) == 0; }

// Decodes the table, lets change edit the entries and writes them back, all inside one
// desktop::update_file. Without a desktop folder it returns true and does not run change: a
// registration then succeeds but serves its own process only, through the class map.
bool update_table(const std::function<void(std::vector<servers::Entry>&)>& change) {
  if (desktop::folder().empty()) return true;
  return desktop::update_file(servers::kFileName, [&](std::string& bytes) {
    auto entries = servers::decode(bytes);
    if (!entries) {
      std::fprintf(stderr, "twplatform: the desktop's table of COM servers is damaged; starting it afresh\n");
      entries.emplace();
    }
    const wire::Client self = self_client();
    // Each update also drops the entries of servers that ended without revoking. Entries of this
    // process are kept without asking whether it is alive.
    std::erase_if(*entries, [&](const servers::Entry& e) {
      const wire::Client c{e.pid, e.start};
      return !(c == self) && !client_alive(c);
    });
    change(*entries);
    bytes = servers::encode(*entries);
    return true;
  });
}

// Reads without writing: entries of ended servers are left out of the returned copy and stay in
// the file until the next update_table. A missing or damaged table gives an empty list, which
// callers treat as no server running.
std::vector<servers::Entry> live_entries() {
  std::string bytes;
  if (desktop::folder().empty() || !desktop::read_file(servers::kFileName, bytes)) return {};
  auto entries = servers::decode(bytes);
  if (!entries) return {};
  std::erase_if(*entries, [](const servers::Entry& e) { return !client_alive(wire::Client{e.pid, e.start}); });
  return *entries;
}

std::string clsid_text(REFCLSID clsid) {
  // StringFromGUID2 writes 39 characters, the closing null included, and all of them are ASCII, so
  // narrowing them one by one loses nothing.
  OLECHAR wide[40];
  StringFromGUID2(clsid, wide, 40);
  std::string s;
  for (const OLECHAR* p = wide; *p; ++p) s.push_back(static_cast<char>(*p));
  return s;
}

// The default value of a key of HKEY_CLASSES_ROOT, "" when none.
std::string classes_value(const std::string& key) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return {};
  char buf[512] = {};
  // One byte is held back and buf starts zeroed, so the text ends in a null even if the stored
  // value has none. A value too long for the 511 bytes left makes the query fail and reads as "",
  // as does a value that is not REG_SZ.
  DWORD size = sizeof buf - 1, type = 0;
  const LSTATUS st = RegQueryValueExA(k, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
  RegCloseKey(k);
  if (st != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::string(buf, strnlen(buf, size));
}

// --- the server's side ----------------------------------------------------------------------

std::uint32_t hand_out(IDispatch* object, const wire::Client& client) {
  State& s = state();
  // This reference belongs to the new entry and goes with it, in serve_release or in
  // sweep_ended_clients. The caller still has to release its own.
  object->AddRef();
  std::lock_guard lock(s.mutex);
  const std::uint32_t id = s.next_object++;
  s.handed[id] = Handed{object, client};
  return id;
}

// The object the client holds as id (referenced for the caller), or null.
IDispatch* handed_object(std::uint32_t id, const wire::Client& client) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.handed.find(id);
  // Ids are counted across all clients, so the holder is compared too. If id 3 was handed to one
  // client, a request for 3 from another gets null, just like an id that does not exist.
  if (it == s.handed.end() || !(it->second.client == client)) return nullptr;
  // Taken under the lock, so a release or a sweep cannot drop the last reference before the caller
  // has its own. It also keeps the object alive if its entry is erased while a method is still
  // running.
  it->second.object->AddRef();
  return it->second.object;
}

// Lets go of the references of clients that ended, outside the lock: a
// last Release may run anything.
void sweep_ended_clients() {
  State& s = state();
  std::vector<IDispatch*> ended;
  {
    std::lock_guard lock(s.mutex);
    // Remembers the answer for each process during one sweep: twenty objects held by one client
    // cost one client_alive, not twenty.
    std::map<std::pair<DWORD, std::uint64_t>, bool> alive;
    for (auto it = s.handed.begin(); it != s.handed.end();) {
      const auto key = std::make_pair(it->second.client.pid, it->second.client.start);
      // try_emplace inserts only a key not seen yet, and fresh tells whether it did; only then is
      // the process looked up.
      auto [a, fresh] = alive.try_emplace(key, false);
      if (fresh) a->second = client_alive(it->second.client);
      if (!a->second) {
        ended.push_back(it->second.object);
        it = s.handed.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (IDispatch* p : ended) p->Release();
  // A sweep runs inside serve or ServerProc, that is inside a call of the window, so the window
  // may only be asked to close later.
  if (!ended.empty()) close_window_if_idle(true);
}

// A null BSTR counts as an empty string. The length comes from SysStringLen and not from a search
// for the end, so nulls inside the text are kept.
std::u16string bstr_text(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

// A result or argument as the wire carries it; objects are handed to client.
wire::Value to_wire(const VARIANT& in, const wire::Client& client) {
  wire::Value v;
  VARIANT x;
  VariantInit(&x);
  // The copy follows VT_BYREF, so the switch sees plain types only. The copy is x's own, and the
  // VariantClear at the end frees it without touching the caller's value.
  if (FAILED(VariantCopyInd(&x, &in))) return v;
  switch (x.vt) {
    case VT_EMPTY: break;
    case VT_NULL: v.kind = wire::Kind::kNull; break;
    case VT_BOOL: v.kind = wire::Kind::kBool; v.number = x.boolVal ? 1 : 0; break;
    case VT_BSTR: v.kind = wire::Kind::kText; v.text = bstr_text(x.bstrVal); break;
    // The cast to 32 bits keeps the sign from spreading into the wider number: -1 travels as
    // 4294967295 and from_wire casts it back to -1. VT_I4 values do the same.
    case VT_ERROR: v.kind = wire::Kind::kError; v.number = static_cast<std::uint32_t>(x.scode); break;
    case VT_R4:
    case VT_R8: {
      if (SUCCEEDED(VariantChangeType(&x, &x, 0, VT_R8))) {
        v.kind = wire::Kind::kDouble;
        // The bits of the double travel, not a converted number, so fractions, infinities and NaN
        // arrive unchanged.
        std::memcpy(&v.number, &x.dblVal, sizeof x.dblVal);
      }
      break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      v.kind = wire::Kind::kDispatch;
      IDispatch* d = nullptr;
      if (x.punkVal && SUCCEEDED(x.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)))) {
        // hand_out takes a reference of its own for the client, so the one from QueryInterface is
        // dropped right after.
        v.number = hand_out(d, client);
        d->Release();
      }
      break;
    }
    default:
      // Numbers of every other width travel as VT_I4, anything else as text.
      if (SUCCEEDED(VariantChangeType(&x, &x, 0, VT_I4))) {
        v.kind = wire::Kind::kI4;
        v.number = static_cast<std::uint32_t>(x.lVal);
      } else if (SUCCEEDED(VariantChangeType(&x, &x, 0, VT_BSTR))) {
        v.kind = wire::Kind::kText;
        v.text = bstr_text(x.bstrVal);
      }
  }
  VariantClear(&x);
  return v;
}

// An argument from the wire; false when it names an object the client does
// not hold.
bool from_wire(const wire::Value& v, const wire::Client& client, VARIANT* out) {
  // out is initialised before anything can fail, so serve_invoke may clear it whatever this
  // returns.
  VariantInit(out);
  switch (v.kind) {
    case wire::Kind::kEmpty: return true;
    case wire::Kind::kNull: out->vt = VT_NULL; return true;
    case wire::Kind::kI4: out->vt = VT_I4; out->lVal = static_cast<LONG>(static_cast<std::uint32_t>(v.number)); return true;
    case wire::Kind::kBool: out->vt = VT_BOOL; out->boolVal = v.number ? VARIANT_TRUE : VARIANT_FALSE; return true;
    case wire::Kind::kError: out->vt = VT_ERROR; out->scode = static_cast<SCODE>(v.number); return true;
    case wire::Kind::kDouble: out->vt = VT_R8; std::memcpy(&out->dblVal, &v.number, sizeof out->dblVal); return true;
    case wire::Kind::kText:
      out->bstrVal = SysAllocStringLen(v.text.data(), static_cast<UINT>(v.text.size()));
      // vt is set only once the string exists; on failure out stays VT_EMPTY.
      if (!out->bstrVal) return false;
      out->vt = VT_BSTR;
      return true;
    case wire::Kind::kDispatch:
      out->vt = VT_DISPATCH;
      // Number 0 is a null object, which is a valid argument and not an unknown id.
      if (v.number == 0) return true;
      out->pdispVal = handed_object(static_cast<std::uint32_t>(v.number), client);
      if (!out->pdispVal) {
        // Back to VT_EMPTY, so that the failed argument does not pass for an object.
        out->vt = VT_EMPTY;
        return false;
      }
      return true;
  }
  return false;
}

// Finds the class object, lets it create an object and hands that to the client; the reply carries
// the object's id or the error. All of it runs on the server window's thread.
std::string serve_create(const wire::Create& m) {
  CLSID clsid;
  std::memcpy(&clsid, m.clsid, sizeof clsid);
  IUnknown* factory = nullptr;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The map is ordered by cookie, so when a class is registered twice the older registration
    // answers.
    for (auto& [cookie, c] : s.classes)
      if (IsEqualCLSID(c.clsid, clsid)) {
        factory = c.factory;
        // The factory is called after the lock is dropped. Without this reference a
        // CoRevokeClassObject during CreateInstance could free it in the middle of the call.
        factory->AddRef();
        break;
      }
  }
  wire::Created reply;
  reply.hresult = static_cast<std::uint32_t>(REGDB_E_CLASSNOTREG);
  if (factory) {
    IClassFactory* cf = nullptr;
    HRESULT hr = factory->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&cf));
    factory->Release();
    IDispatch* object = nullptr;
    if (SUCCEEDED(hr)) {
      hr = cf->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object));
      cf->Release();
    }
    // Any success code goes back as S_OK, provided there is an object; success with a null pointer
    // becomes E_NOINTERFACE, so a client never makes a proxy for nothing.
    if (SUCCEEDED(hr) && object) {
      reply.object = hand_out(object, m.client);
      // The client's reference is the one hand_out took; this gives back the one CreateInstance
      // returned.
      object->Release();
      hr = S_OK;
    } else if (SUCCEEDED(hr)) {
      hr = E_NOINTERFACE;
    }
    reply.hresult = static_cast<std::uint32_t>(hr);
  }
  return wire::encode(reply);
}

std::string serve_names(const wire::Names& m) {
  wire::Named reply;
  IDispatch* object = handed_object(m.object, m.client);
  if (!object) {
    reply.hresult = static_cast<std::uint32_t>(RPC_E_DISCONNECTED);
    return wire::encode(reply);
  }
  // GetIDsOfNames takes pointers to writable text, hence the copy. The pointers lead into these
  // strings, so names must not change until the call is over.
  std::vector<std::u16string> names = m.names;
  std::vector<LPOLESTR> pointers;
  for (auto& n : names) pointers.push_back(n.data());
  // Ids start as DISPID_UNKNOWN and go back even when the call fails, so the client can see which
  // name was not found: if only the second of two names is unknown, the first may still carry its
  // id.
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  const HRESULT hr = names.empty() ? E_INVALIDARG
                                   : object->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(names.size()),
                                                           LOCALE_USER_DEFAULT, ids.data());
  object->Release();
  reply.hresult = static_cast<std::uint32_t>(hr);
  reply.ids.assign(ids.begin(), ids.end());
  return wire::encode(reply);
}

// Rebuilds the arguments, runs the method on the object and sends back its result, or its
// exception. Each argument and string obtained on the way is freed here, since the reply holds
// copies.
std::string serve_invoke(const wire::Invoke& m) {
  wire::Invoked reply;
  IDispatch* object = handed_object(m.object, m.client);
  if (!object) {
    reply.hresult = static_cast<std::uint32_t>(RPC_E_DISCONNECTED);
    return wire::encode(reply);
  }
  std::vector<VARIANT> args(m.args.size());
  HRESULT hr = S_OK;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The loop goes on after a failure, so that every VARIANT is initialised by from_wire before
    // the clearing at the end. Only the first failure is reported, with its index.
    if (!from_wire(m.args[i], m.client, &args[i]) && SUCCEEDED(hr)) {
      hr = DISP_E_TYPEMISMATCH;
      reply.arg_err = static_cast<std::uint32_t>(i);
    }
  }
  std::vector<DISPID> named(m.named.begin(), m.named.end());
  if (SUCCEEDED(hr)) {
    // The arguments stay in the order of the client's rgvarg, which by the rule of DISPPARAMS is
    // last argument first: for f(a, b), index 0 is b. An arg_err therefore means the same place on
    // both sides.
    DISPPARAMS params{args.empty() ? nullptr : args.data(), named.empty() ? nullptr : named.data(),
                      static_cast<UINT>(args.size()), static_cast<UINT>(named.size())};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep{};
    UINT arg_err = 0;
    hr = object->Invoke(m.member, IID_NULL, LOCALE_USER_DEFAULT, static_cast<WORD>(m.flags), &params, &result, &excep,
                        &arg_err);
    // Must come before result is cleared: to_wire takes the client's own reference to a returned
    // object, and the clearing then drops the one the method gave.
    reply.result = to_wire(result, m.client);
    reply.arg_err = arg_err;
    if (hr == DISP_E_EXCEPTION) {
      // An object may leave the exception's details to this callback, so it runs before any field
      // is read.
      if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
      // An exception with scode 0, for instance one that sets only wCode, is sent as E_FAIL so
      // that the client does not read success. Only scode, source and description travel; wCode
      // and the help file do not.
      reply.scode = static_cast<std::uint32_t>(excep.scode ? excep.scode : E_FAIL);
      reply.source = bstr_text(excep.bstrSource);
      reply.description = bstr_text(excep.bstrDescription);
    }
    // The strings belong to the caller of Invoke, whatever hr says; SysFreeString accepts null.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    VariantClear(&result);
  }
  // Also gives back the references handed_object took for object arguments.
  for (auto& a : args) VariantClear(&a);
  object->Release();
  reply.hresult = static_cast<std::uint32_t>(hr);
  return wire::encode(reply);
}

std::string serve_release(const wire::Release& m) {
  IDispatch* object = nullptr;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.handed.find(m.object);
    if (it != s.handed.end() && it->second.client == m.client) {
      // The entry goes under the lock and the object is released after it, as in the sweep. A
      // second release of the same id finds nothing and gets RPC_E_DISCONNECTED.
      object = it->second.object;
      s.handed.erase(it);
    }
  }
  if (object) object->Release();
  close_window_if_idle(true);
  // object is only tested against null here; it may already be destroyed by the Release above.
  return wire::encode_hresult(static_cast<std::uint32_t>(object ? S_OK : RPC_E_DISCONNECTED));
}

// Every call on the server window. A message that does not decode gets an
// empty answer, which fails that call only.
std::string serve(HWND, std::uint32_t op, std::string_view payload) {
  // Swept first, so a call finds the references of ended clients gone even between two ticks of
  // the timer. If this leaves the window idle a close is posted, yet the call below is still
  // served, and a create in it keeps the window.
  sweep_ended_clients();
  switch (op) {
    case wire::kCreate:
      if (auto m = wire::decode_create(payload)) return serve_create(*m);
      break;
    case wire::kNames:
      if (auto m = wire::decode_names(payload)) return serve_names(*m);
      break;
    case wire::kInvoke:
      if (auto m = wire::decode_invoke(payload)) return serve_invoke(*m);
      break;
    case wire::kRelease:
      if (auto m = wire::decode_release(payload)) return serve_release(*m);
      break;
  }
  std::fprintf(stderr, "twplatform: a COM call that does not decode (op 0x%08X, %zu bytes)\n",
               static_cast<unsigned>(op), payload.size());
  return {};
}

LRESULT CALLBACK ServerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kSweepTimer) {
    sweep_ended_clients();
    return 0;
  }
  if (msg == kCloseIfIdle) {
    State& s = state();
    bool close = false;
    {
      std::lock_guard lock(s.mutex);
      // Both tests matter: the message must concern the window now in use, and that window must
      // still serve nothing, since a class or an object may have been added after the message was
      // posted.
      close = s.window == hwnd && idle(s);
      if (close) s.window = nullptr;
    }
    // Done after the lock is dropped, because DestroyWindow sends messages that come back into
    // ServerProc.
    if (close) DestroyWindow(hwnd);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Registers the window class and the call handler once per process, but makes a window whenever
// there is none, so a later registration gets a new one after an idle close. The window belongs to
// the thread that gets here, and that thread's message loop must run for calls and sweeps to be
// handled.
HWND server_window() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ServerProc;
    wc.lpszClassName = kWindowClass;
    user::xproc::register_call_server(wire::kFamily, serve);
    return RegisterClassA(&wc) != 0;
  }();
  State& s = state();
  if (!registered) return nullptr;
  if (!s.window) {
    s.window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (s.window) SetTimer(s.window, kSweepTimer, kSweepMs, nullptr);
  }
  return s.window;
}

// --- the client's side ----------------------------------------------------------------------

HRESULT call_failure(user::xproc::CallResult r) {
  // kDone says only that an answer came back. The HRESULT of the call itself is in the decoded
  // reply, and callers read it there.
  switch (r) {
    case user::xproc::CallResult::kDone: return S_OK;
    case user::xproc::CallResult::kTimeout: return RPC_E_TIMEOUT;
    case user::xproc::CallResult::kGone: return RPC_E_DISCONNECTED;
    case user::xproc::CallResult::kDropped: return RPC_E_SERVERFAULT;
  }
  return RPC_E_SERVERFAULT;
}

// Stands for one entry in the server's table of handed-out objects, named by the window and the id
// together, as each server counts its ids by itself. The same object received twice gives two
// proxies with different ids, so comparing proxies does not tell whether the objects are the same.
class RemoteDispatch final : public Object<IDispatch> {
 public:
  RemoteDispatch(HWND server, std::uint32_t id) : m_server(server), m_id(id) {}

  HWND server() const { return m_server; }
  std::uint32_t id() const { return m_id; }

  // A proxy offers no type information, so callers have to work through GetIDsOfNames and Invoke.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // Too many names, or a name too long for the wire, is refused here before anything is sent.
    if (count > wire::kMaxItems) return E_INVALIDARG;
    wire::Names m{self_client(), m_id, {}};
    for (UINT i = 0; i < count; ++i) {
      if (!names[i]) return E_INVALIDARG;
      std::u16string n(names[i]);
      if (n.size() > wire::kMaxText) return E_INVALIDARG;
      m.names.push_back(std::move(n));
    }
    std::string answer;
    const auto r = user::xproc::call(m_server, wire::kNames, wire::encode(m), user::xproc::call_bound(), &answer);
    if (r != user::xproc::CallResult::kDone) return call_failure(r);
    auto reply = wire::decode_named(answer);
    // The count is checked before the copy, because ids has room for count entries and no more; a
    // longer answer would write past its end.
    if (!reply || reply->ids.size() != count) return RPC_E_SERVERFAULT;
    std::copy(reply->ids.begin(), reply->ids.end(), ids);
    // The ids are copied for a failed lookup too, so the caller can see which names came back as
    // DISPID_UNKNOWN.
    return static_cast<HRESULT>(reply->hresult);
  }
  STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* arg_err) override;

 protected:
  // The last Release of a proxy waits for the server's answer, so with a hung server it can take
  // as long as the call bound.
  ~RemoteDispatch() override {
    // The server also lets go when this process ends; a failed call here
    // loses nothing.
    std::string ignored;
    user::xproc::call(m_server, wire::kRelease, wire::encode(wire::Release{self_client(), m_id}),
                      user::xproc::call_bound(), &ignored);
  }
  void* Find(REFIID riid) override {
    // Both interfaces get the same pointer, typed as IDispatch*. as_remote relies on that when it
    // casts the void* back.
    if (IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidRemote)) return static_cast<IDispatch*>(this);
    return nullptr;
  }

 private:
  HWND m_server;
  std::uint32_t m_id;
};

// The proxy behind p when p is one, else null (no reference taken).
RemoteDispatch* as_remote(IUnknown* p) {
  void* found = nullptr;
  if (!p || FAILED(p->QueryInterface(kIidRemote, &found)) || !found) return nullptr;
  // The cast goes back through IDispatch*, the type Find stored. A pointer must not be cast
  // straight from void* to RemoteDispatch*.
  auto* r = static_cast<RemoteDispatch*>(static_cast<IDispatch*>(found));
  // The caller's own reference to p keeps the proxy alive, so the result may be used only as long
  // as the caller holds p.
  r->Release();
  return r;
}

// A client's argument for the wire, or the error that refuses it.
HRESULT arg_to_wire(const VARIANT& in, HWND server, wire::Value* v) {
  VARIANT x;
  VariantInit(&x);
  // The copy follows VT_BYREF, so a by-reference argument goes by value and nothing the method
  // writes into it comes back.
  HRESULT hr = VariantCopyInd(&x, &in);
  if (FAILED(hr)) return hr;
  switch (x.vt) {
    case VT_EMPTY: break;
    case VT_NULL: v->kind = wire::Kind::kNull; break;
    case VT_I4: v->kind = wire::Kind::kI4; v->number = static_cast<std::uint32_t>(x.lVal); break;
    case VT_BOOL: v->kind = wire::Kind::kBool; v->number = x.boolVal ? 1 : 0; break;
    case VT_ERROR: v->kind = wire::Kind::kError; v->number = static_cast<std::uint32_t>(x.scode); break;
    case VT_BSTR:
      v->kind = wire::Kind::kText;
      v->text = bstr_text(x.bstrVal);
      if (v->text.size() > wire::kMaxText) hr = E_OUTOFMEMORY;
      break;
    case VT_R4:
    case VT_R8:
      hr = VariantChangeType(&x, &x, 0, VT_R8);
      v->kind = wire::Kind::kDouble;
      std::memcpy(&v->number, &x.dblVal, sizeof x.dblVal);
      break;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_INT: case VT_UI4: case VT_UINT: case VT_I8:
    case VT_UI8:
      // Unlike to_wire there is no fallback to text: a VT_UI4 of 4000000000 does not fit in VT_I4
      // and fails the whole call before it is sent.
      hr = VariantChangeType(&x, &x, 0, VT_I4);
      v->kind = wire::Kind::kI4;
      v->number = static_cast<std::uint32_t>(x.lVal);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      // Only the server's own objects can go back to it; an object of this
      // process would need calls the other way.
      v->kind = wire::Kind::kDispatch;
      if (x.punkVal) {
        RemoteDispatch* r = as_remote(x.punkVal);
        // An id means something only to the server that gave it. Id 5 of one server could name
        // quite another object in a second one, so the windows must match.
        if (!r || r->server() != server) hr = DISP_E_TYPEMISMATCH;
        else v->number = r->id();
      }
      break;
    }
    // What has no form on the wire, such as arrays, dates and currency, is refused and not turned
    // into text.
    default: hr = DISP_E_BADVARTYPE;
  }
  VariantClear(&x);
  return hr;
}

// Checks and converts the arguments, sends them with the member and flags, and turns the reply
// into result, excep and arg_err. Nothing reaches the server unless every argument converts.
STDMETHODIMP RemoteDispatch::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                    EXCEPINFO* excep, UINT* arg_err) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  // Initialised before the first check that follows, so that a caller can clear it after those
  // failures too.
  if (result) VariantInit(result);
  wire::Invoke m;
  m.client = self_client();
  m.object = m_id;
  m.member = member;
  m.flags = flags;
  if (params) {
    // Named arguments are the first cNamedArgs entries of rgvarg, so there cannot be more of them
    // than arguments.
    if (params->cArgs > wire::kMaxItems || params->cNamedArgs > params->cArgs) return E_INVALIDARG;
    if ((params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs)) return E_INVALIDARG;
    for (UINT i = 0; i < params->cArgs; ++i) {
      wire::Value v;
      const HRESULT hr = arg_to_wire(params->rgvarg[i], m_server, &v);
      if (FAILED(hr)) {
        // This is an index into rgvarg: in f(a, b), a refused a is reported as 1.
        if (arg_err) *arg_err = i;
        return hr;
      }
      m.args.push_back(std::move(v));
    }
    m.named.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
  }
  std::string answer;
  const auto r = user::xproc::call(m_server, wire::kInvoke, wire::encode(m), user::xproc::call_bound(), &answer);
  if (r != user::xproc::CallResult::kDone) return call_failure(r);
  auto reply = wire::decode_invoked(answer);
  if (!reply) return RPC_E_SERVERFAULT;
  const HRESULT hr = static_cast<HRESULT>(reply->hresult);
  if (arg_err) *arg_err = reply->arg_err;
  // The strings made here belong to the caller, as with any Invoke. Without excep the details are
  // dropped and only the HRESULT remains.
  if (hr == DISP_E_EXCEPTION && excep) {
    *excep = EXCEPINFO{};
    excep->scode = static_cast<SCODE>(reply->scode);
    excep->bstrSource = SysAllocStringLen(reply->source.data(), static_cast<UINT>(reply->source.size()));
    excep->bstrDescription =
        SysAllocStringLen(reply->description.data(), static_cast<UINT>(reply->description.size()));
  }
  const wire::Value& v = reply->result;
  if (v.kind == wire::Kind::kDispatch && v.number != 0) {
    // The server holds a reference for this process until the proxy goes.
    auto* proxy = new RemoteDispatch(m_server, static_cast<std::uint32_t>(v.number));
    if (result) {
      result->vt = VT_DISPATCH;
      // The proxy's first reference passes to result, so it is not released here.
      result->pdispVal = proxy;
    } else {
      // The caller wants no result, but the server already holds a reference for it. Making a
      // proxy and dropping it sends the release; otherwise the entry would stay until this process
      // ends.
      proxy->Release();
    }
    return hr;
  }
  if (result) {
    switch (v.kind) {
      case wire::Kind::kEmpty: break;
      case wire::Kind::kNull: result->vt = VT_NULL; break;
      // Going through 32 bits restores the sign: 4294967295 becomes -1 again.
      case wire::Kind::kI4: result->vt = VT_I4; result->lVal = static_cast<LONG>(static_cast<std::uint32_t>(v.number)); break;
      case wire::Kind::kBool: result->vt = VT_BOOL; result->boolVal = v.number ? VARIANT_TRUE : VARIANT_FALSE; break;
      case wire::Kind::kError: result->vt = VT_ERROR; result->scode = static_cast<SCODE>(v.number); break;
      case wire::Kind::kDouble: result->vt = VT_R8; std::memcpy(&result->dblVal, &v.number, sizeof result->dblVal); break;
      case wire::Kind::kText:
        result->bstrVal = SysAllocStringLen(v.text.data(), static_cast<UINT>(v.text.size()));
        if (!result->bstrVal) return E_OUTOFMEMORY;
        result->vt = VT_BSTR;
        break;
      case wire::Kind::kDispatch: result->vt = VT_DISPATCH; break;
    }
  }
  return hr;
}

// The running server's class object, in this process or another.
HRESULT create_local_server(REFCLSID clsid, REFIID riid, void** ppv) {
  // A class object of this process comes first and is called directly, so the caller gets the real
  // object on its own thread and no proxy. Only without one is the desktop's table searched.
  IUnknown* own = nullptr;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& [cookie, c] : s.classes)
      if (IsEqualCLSID(c.clsid, clsid)) {
        own = c.factory;
        own->AddRef();
        break;
      }
  }
  // A forked child has a copy of its parent's map, but owner still names the parent. The copy is
  // then passed over, and the child reaches the parent through the table like any other client.
  if (own && !(state().owner == self_client())) {
    own->Release();
    own = nullptr;
  }
  if (own) {
    IClassFactory* cf = nullptr;
    HRESULT hr = own->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&cf));
    own->Release();
    if (FAILED(hr)) return hr;
    hr = cf->CreateInstance(nullptr, riid, ppv);
    cf->Release();
    return hr;
  }
  const wire::Client self = self_client();
  for (const servers::Entry& e : live_entries()) {
    // Entries of this process are skipped: its class objects were already looked up in the map
    // above.
    if (!same_clsid(e, clsid) || wire::Client{e.pid, e.start} == self) continue;
    wire::Create m;
    m.client = self;
    std::memcpy(m.clsid, &clsid, sizeof m.clsid);
    std::string answer;
    const HWND server = ValueToHandle<HWND>(e.window);
    const auto r = user::xproc::call(server, wire::kCreate, wire::encode(m), user::xproc::call_bound(), &answer);
    // The first matching entry decides. If its server does not answer or refuses, the call fails
    // and no further entry is tried.
    if (r != user::xproc::CallResult::kDone) return CO_E_SERVER_EXEC_FAILURE;
    auto reply = wire::decode_created(answer);
    if (!reply) return CO_E_SERVER_EXEC_FAILURE;
    if (FAILED(static_cast<HRESULT>(reply->hresult))) return static_cast<HRESULT>(reply->hresult);
    auto* proxy = new RemoteDispatch(server, reply->object);
    // On success ppv holds a second reference and the Release below leaves one. If the proxy lacks
    // riid, that Release is the last and tells the server to let go of the object.
    const HRESULT hr = proxy->QueryInterface(riid, ppv);
    proxy->Release();
    return hr;
  }
  return REGDB_E_CLASSNOTREG;
}

}  // namespace

HRESULT create_remote(REFCLSID clsid, REFIID riid, void** ppv) { return create_local_server(clsid, riid, ppv); }

}  // namespace tw::com

using namespace tw::com;

HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN factory, DWORD context, DWORD flags, LPDWORD cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!factory) return E_INVALIDARG;
  if (!thread_initialised()) return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_LOCAL_SERVER)) return E_INVALIDARG;
  // The window comes first, since the table entry carries its handle. The class object then goes
  // into the map before the entry is written, so a client that finds the entry is not told that
  // the class is not registered.
  const HWND window = server_window();
  if (!window) return E_OUTOFMEMORY;
  State& s = state();
  DWORD id = 0;
  {
    std::lock_guard lock(s.mutex);
    id = s.next_cookie++;
    s.owner = self_client();
    factory->AddRef();
    s.classes[id] = ClassObject{clsid, factory};
  }
  (void)flags;  // every registration serves any number of clients
  // The ProgID is published with the entry, so a client whose own registry lacks it can still find
  // the class through CLSIDFromProgID.
  std::string progid = classes_value("CLSID\\" + clsid_text(clsid) + "\\ProgID");
  // A name that is too long is left out of the entry; the server can still be found by its CLSID.
  if (progid.size() > servers::kMaxProgId) progid.clear();
  servers::Entry entry;
  const wire::Client self = self_client();
  entry.pid = self.pid;
  entry.start = self.start;
  entry.window = HandleToValue(window);
  entry.cookie = id;
  std::memcpy(entry.clsid, &clsid, sizeof entry.clsid);
  entry.progid = progid;
  if (!update_table([&](std::vector<servers::Entry>& entries) { entries.push_back(entry); })) {
    std::lock_guard lock(s.mutex);
    s.classes.erase(id);
    factory->Release();
    return E_FAIL;
  }
  *cookie = id;
  return S_OK;
}

// The class object leaves the map first and the table second. A client that still reads the old
// entry in between gets REGDB_E_CLASSNOTREG. Objects already handed out go on working.
HRESULT CoRevokeClassObject(DWORD cookie) {
  State& s = state();
  IUnknown* factory = nullptr;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(cookie);
    if (it == s.classes.end()) return E_INVALIDARG;
    factory = it->second.factory;
    s.classes.erase(it);
  }
  const wire::Client self = self_client();
  update_table([&](std::vector<servers::Entry>& entries) {
    std::erase_if(entries, [&](const servers::Entry& e) {
      // Each process counts its cookies from 1, so a cookie alone could match another server's
      // entry; process id and start value must match as well.
      return e.cookie == cookie && wire::Client{e.pid, e.start} == self;
    });
  });
  factory->Release();
  // Objects still handed out keep the window open. It then closes after the release or the sweep
  // that removes the last of them.
  close_window_if_idle(false);
  return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!clsid) return E_POINTER;
  *clsid = GUID{};
  // A null text is accepted and gives the all-zero GUID. Malformed text leaves the same value in
  // *clsid but returns CO_E_CLASSSTRING.
  if (!text) return S_OK;
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  const std::u16string_view s(text);
  // 38 is 32 hex digits, 4 hyphens and 2 braces. A ProgID is not looked up here; CLSIDFromProgID
  // does that.
  if (s.size() != 38 || s[0] != u'{' || s[37] != u'}') return CO_E_CLASSSTRING;
  auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  std::uint8_t bytes[16];
  int n = 0;
  // Positions 1 to 36 lie between the braces. The groups have 8, 4, 4, 4 and 12 digits, all even,
  // so a pair never straddles a hyphen, the last pair is 35 and 36, and exactly 16 bytes are
  // filled.
  for (std::size_t i = 1; i < 37;) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (s[i] != u'-') return CO_E_CLASSSTRING;
      ++i;
      continue;
    }
    const int hi = hex(s[i]), lo = hex(s[i + 1]);
    if (hi < 0 || lo < 0) return CO_E_CLASSSTRING;
    bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  GUID g;
  // The text gives the first three fields with the high byte first, so they are put together by
  // shifts: 6A 1D 3C 52 becomes 0x6A1D3C52, while a plain copy on a little-endian machine would
  // give 0x523C1D6A. Data4 is a byte array and is copied in order.
  g.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
  g.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  *clsid = g;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR out, int size) {
  // size counts characters, not bytes: 38 for the text and one for the null. With less room
  // nothing is written and the result is 0; the 39 returned on success includes the null.
  if (!out || size < 39) return 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  for (int i = 0; i < 39; ++i) out[i] = static_cast<OLECHAR>(buf[i]);
  return 39;
}

HRESULT CLSIDFromProgID(LPCOLESTR progid, LPCLSID clsid) {
  if (!progid || !clsid) return E_INVALIDARG;
  *clsid = GUID{};
  std::string name;
  for (const OLECHAR* p = progid; *p; ++p) {
    // A backslash would lead to a deeper key than the ProgID's own, and characters outside
    // printable ASCII would not survive the narrowing. The length limit is the one
    // CoRegisterClassObject applies to the names it publishes.
    if (*p >= 0x80 || *p < 0x20 || *p == u'\\' || name.size() >= servers::kMaxProgId) return CO_E_CLASSSTRING;
    name.push_back(static_cast<char>(*p));
  }
  if (name.empty()) return CO_E_CLASSSTRING;
  const std::string text = classes_value(name + "\\CLSID");
  if (!text.empty()) {
    std::u16string wide(text.begin(), text.end());
    // A CLSID value that does not parse is not an error yet; the running servers are asked next.
    if (SUCCEEDED(CLSIDFromString(wide.c_str(), clsid))) return S_OK;
  }
  // A running server of another process answers for the ProgID its own
  // registry gives.
  for (const servers::Entry& e : live_entries()) {
    // Case is ignored, as it is for key names in the registry, so both ways of finding a ProgID
    // accept the same spellings. The first live entry that matches wins.
    if (e.progid.size() == name.size() &&
        std::equal(name.begin(), name.end(), e.progid.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      std::memcpy(clsid, e.clsid, sizeof *clsid);
      return S_OK;
    }
  }
  return CO_E_CLASSSTRING;
}
