// Conversations and transactions of the DDE library, and its data handles.
//
// A client's call travels to the server's window (xproc_call.h) and runs
// there on the window's thread, where the server's callback is called with
// string and data handles of the server's own process. The answer carries
// the bytes back; the client makes its own data handle of them.
#include <ddeml.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "dde/internal/conv_wire.h"
#include "dde/internal/services.h"
#include "dde/internal/state.h"
#include "user/internal/desktop.h"
#include "user/internal/thread.h"
#include "user/internal/xproc_call.h"

namespace tw::dde {
namespace {

constexpr const char* kWindowClass = "TwDdeServer";
// Bounds of the calls that are not transactions.
constexpr UINT kConnectMs = 5000;
// Passed as the bound for each conversation ended, so an instance with three client conversations
// to stuck servers can wait about three seconds in end_conversations.
constexpr UINT kDisconnectMs = 1000;

// Has no DDE work of its own: calls come in through serve, which make_server_window registers for
// the wire's op family.
LRESULT CALLBACK ServerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

HDDEDATA as_data(std::uintptr_t v) { return handle_of<HDDEDATA>(v); }

// The instance served by the window, with its callback and flags; 0 when
// none (called with the lock held).
DWORD instance_of_window(State& s, HWND hwnd) {
  // Instance ids start at 1, so 0 is free to mean none, and find gives null for it. Client-only
  // instances have a null window and match no real one.
  for (auto& [id, inst] : s.instances)
    if (inst.window == hwnd) return id;
  return 0;
}

// Must be called without the lock: the application's callback may call back into this library,
// whose functions take the same non-recursive mutex. Without a callback the answer is null, which
// refuses a connect and leaves a transaction not processed.
HDDEDATA call_back(PFNCALLBACK cb, UINT type, UINT fmt, HCONV conv, HSZ a, HSZ b, HDDEDATA data, ULONG_PTR d1,
                   ULONG_PTR d2) {
  return cb ? cb(type, fmt, conv, a, b, data, d1, d2) : nullptr;
}

// Frees the handles the server made for one transaction.
void drop_strings(DWORD id, std::initializer_list<HSZ> handles) {
  // Takes the lock itself, so callers must have released it. Null handles, which make_string gives
  // for empty text, are skipped.
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, id);
  if (!inst) return;
  for (HSZ h : handles)
    if (h) drop_uses(s, *inst, value_of(h), 1);
}

// Call with the lock held. Values count up from 0x10000, so the first two handles are 0x10000 and
// 0x10001, and a freed value is not handed out again for the next data.
HDDEDATA new_data(State& s, DWORD id, std::string bytes, HSZ item, UINT format, bool app_owned) {
  const std::uintptr_t value = s.next_data++;
  s.data[value] = Data{id, std::move(bytes), format, item, app_owned, 0};
  return as_data(value);
}

// --- the server's side --------------------------------------------------------------------

void disconnected(std::uintptr_t conv, const Conversation& c);

// Ends the instance's conversations with clients that ended without a word.
void sweep_ended_clients(DWORD id) {
  State& s = state();
  // Collected first and told afterwards, because disconnected takes the lock and runs the
  // callback. Once erased here, a conversation is no longer found by a disconnect that arrives
  // meanwhile, so its end is reported once.
  std::vector<std::pair<std::uintptr_t, Conversation>> ended;
  {
    std::lock_guard lock(s.mutex);
    for (auto it = s.conversations.begin(); it != s.conversations.end();) {
      // Only a server's end records the other process in peer, so client ends are left out before
      // alive is asked.
      if (!it->second.client && it->second.instance == id && !user::desktop::alive(it->second.peer)) {
        ended.emplace_back(it->first, it->second);
        it = s.conversations.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& [conv, c] : ended) disconnected(conv, c);
}

// Finds the window's instance, asks its callback with XTYP_CONNECT and, on a non-null answer,
// records the server's end and confirms it. Each refusal is the same default Connected, with
// accepted false. The lock is released around the callbacks, so the instance is looked up again
// after them.
std::string serve_connect(HWND hwnd, const wire::Connect& m) {
  State& s = state();
  DWORD serving = 0;
  {
    std::lock_guard lock(s.mutex);
    serving = instance_of_window(s, hwnd);
  }
  if (serving) sweep_ended_clients(serving);
  PFNCALLBACK cb = nullptr;
  DWORD id = 0;
  DWORD commands = 0;
  HSZ service = nullptr, topic = nullptr;
  {
    std::lock_guard lock(s.mutex);
    // The sweep ran callbacks unlocked, and one of them may have ended the instance.
    id = instance_of_window(s, hwnd);
    Instance* inst = find(s, id);
    if (!inst || (inst->commands & CBF_FAIL_CONNECTIONS)) return wire::encode(wire::Connected{});
    // With the filter on, only the names this instance registered connect.
    if (inst->filter_inits &&
        std::none_of(inst->services.begin(), inst->services.end(),
                     [&](const std::string& n) { return lstrcmpiA(n.c_str(), m.service.c_str()) == 0; }))
      return wire::encode(wire::Connected{});
    // Copied out, since the Instance may be erased once the lock is released.
    cb = inst->callback;
    commands = inst->commands;
    // One use each; they pass to the conversation when the callback accepts and are dropped when
    // it refuses.
    service = make_string(s, *inst, m.service);
    topic = make_string(s, *inst, m.topic);
  }
  // The callback takes the topic before the service, and there is no conversation handle to give
  // it yet.
  const bool accepted = call_back(cb, XTYP_CONNECT, 0, nullptr, topic, service, nullptr, 0, 0) != nullptr;
  if (!accepted) {
    drop_strings(id, {service, topic});
    return wire::encode(wire::Connected{});
  }
  std::uintptr_t conv = 0;
  {
    std::lock_guard lock(s.mutex);
    // The callback may have uninitialized the instance; its string uses went with it, so none are
    // dropped here.
    if (!find(s, id)) return wire::encode(wire::Connected{});
    // One counter numbers both kinds of ends in this process. An application that connects to
    // itself may get 0x20000 for the server's end and 0x20001 for the client's.
    conv = s.next_conv++;
    Conversation c;
    c.instance = id;
    c.peer = user::desktop::Process{m.client_pid, m.client_start};
    c.service = service;
    c.topic = topic;
    // Entered before the confirm, whose callback gets the handle and may already use it.
    s.conversations[conv] = c;
  }
  if (!(commands & CBF_SKIP_CONNECT_CONFIRMS))
    call_back(cb, XTYP_CONNECT_CONFIRM, 0, handle_of<HCONV>(conv), topic, service, nullptr, 0, 0);
  return wire::encode(wire::Connected{true, static_cast<DWORD>(conv)});
}

// Runs one request, poke or execute through the callback and packs the result. The item string
// and, for poke and execute, the data handle are made for this call and taken back after it; the
// topic belongs to the conversation and stays.
std::string serve_transact(HWND hwnd, const wire::Transact& m) {
  State& s = state();
  wire::Transacted out;
  PFNCALLBACK cb = nullptr;
  DWORD id = 0;
  HSZ topic = nullptr, item = nullptr;
  HDDEDATA in = nullptr;
  {
    std::lock_guard lock(s.mutex);
    id = instance_of_window(s, hwnd);
    auto conv = s.conversations.find(m.conversation);
    Instance* inst = find(s, id);
    // The number comes from another process, so it has to name a server end of this very instance.
    // A client end, or a conversation of another instance, counts as unknown.
    if (!inst || conv == s.conversations.end() || conv->second.client || conv->second.instance != id) {
      out.outcome = wire::Outcome::kNoConversation;
      return wire::encode(out);
    }
    const DWORD refuse = m.type == XTYP_REQUEST ? CBF_FAIL_REQUESTS
                         : m.type == XTYP_POKE  ? CBF_FAIL_POKES
                                                : CBF_FAIL_EXECUTES;
    // The default outcome, kNotProcessed, goes back without the callback being asked.
    if (inst->commands & refuse) return wire::encode(out);
    cb = inst->callback;
    topic = conv->second.topic;
    item = make_string(s, *inst, m.item);
    if (m.type != XTYP_REQUEST) in = new_data(s, id, m.data, item, m.format, false);
  }
  const HDDEDATA r = call_back(cb, m.type, m.format, handle_of<HCONV>(m.conversation), topic, item, in, 0, 0);
  {
    std::lock_guard lock(s.mutex);
    // The handle is good only during the callback. If the callback freed it already, erasing the
    // value again does nothing.
    if (in) s.data.erase(value_of(in));
    if (m.type == XTYP_REQUEST) {
      // Only a data handle of this process counts as an answer.
      auto d = s.data.find(value_of(r));
      if (r && d != s.data.end()) {
        out.outcome = wire::Outcome::kDone;
        out.format = d->second.format;
        out.data = d->second.bytes;
        // Returning a handle made without HDATA_APPOWNED uses it up; an app-owned one stays and
        // can answer further requests.
        if (!d->second.app_owned) s.data.erase(d);
      }
    } else {
      // For poke and execute the callback returns DDE_ flags in place of a handle. DDE_FACK is
      // tested first: 0x8000 gives kDone, 0x4000 gives kBusy, 0xC000 still gives kDone, and 0
      // gives kNotProcessed.
      const auto flags = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(r));
      out.flags = flags & 0xFFFF;
      out.outcome = (flags & DDE_FACK)    ? wire::Outcome::kDone
                    : (flags & DDE_FBUSY) ? wire::Outcome::kBusy
                                          : wire::Outcome::kNotProcessed;
    }
  }
  drop_strings(id, {item});
  return wire::encode(out);
}

// Forgets a conversation of this process and gives back its handles;
// returns it (client = false when there was none).
std::optional<Conversation> take_conversation(std::uintptr_t conv) {
  // An unknown conversation gives nullopt. The string uses are still held on return, so the caller
  // must drop service and topic. Of two threads ending the same conversation only one receives it,
  // which keeps the uses from being dropped twice.
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.conversations.find(conv);
  if (it == s.conversations.end()) return std::nullopt;
  Conversation c = it->second;
  s.conversations.erase(it);
  return c;
}

// For a server's end that the caller has already taken out of the table. The callback runs between
// two lockings, and the strings are dropped after it. If the instance is gone, cb stays null and
// nothing is called.
void disconnected(std::uintptr_t conv, const Conversation& c) {
  State& s = state();
  PFNCALLBACK cb = nullptr;
  DWORD commands = 0;
  {
    std::lock_guard lock(s.mutex);
    if (Instance* inst = find(s, c.instance)) {
      cb = inst->callback;
      commands = inst->commands;
    }
  }
  if (!(commands & CBF_SKIP_DISCONNECTS))
    call_back(cb, XTYP_DISCONNECT, 0, handle_of<HCONV>(conv), nullptr, nullptr, nullptr, 0, 0);
  drop_strings(c.instance, {c.service, c.topic});
}

std::string serve_disconnect(HWND hwnd, const wire::Disconnect& m) {
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.conversations.find(m.conversation);
    if (it == s.conversations.end() || it->second.client || it->second.instance != instance_of_window(s, hwnd))
      return {};
  }
  // The lock was released after the check, so another thread may have been quicker; then nothing
  // comes back and the callback is not run again.
  if (auto c = take_conversation(m.conversation)) disconnected(m.conversation, *c);
  return {};
}

// Every call on a server window. A message that does not decode gets an
// empty answer, which the client takes as a failure of the call.
std::string serve(HWND hwnd, std::uint32_t op, std::string_view payload) {
  // A message that decodes returns from its case. A failed decode breaks out and ends, like an
  // unknown op, in the report below.
  switch (op) {
    case wire::kConnect:
      if (auto m = wire::decode_connect(payload)) return serve_connect(hwnd, *m);
      break;
    case wire::kTransact:
      if (auto m = wire::decode_transact(payload)) return serve_transact(hwnd, *m);
      break;
    case wire::kDisconnect:
      if (auto m = wire::decode_disconnect(payload)) return serve_disconnect(hwnd, *m);
      break;
  }
  std::fprintf(stderr, "twplatform: a DDE call that does not decode (op 0x%08X, %zu bytes)\n",
               static_cast<unsigned>(op), payload.size());
  return {};
}

// --- the client's side --------------------------------------------------------------------

void set_error(DWORD id, UINT error) {
  // For code that does not hold the lock; where it is held, fail does this.
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (Instance* inst = find(s, id)) inst->last_error = error;
}

// Tells the server that the client ends the conversation.
void tell_disconnect(const Conversation& c) {
  // The result is not looked at, as this end is already forgotten. Call it unlocked: the server
  // may live in this very process, where serving the call takes the same mutex.
  std::string ignored;
  user::xproc::call(c.peer_window, wire::kDisconnect, wire::encode(wire::Disconnect{c.peer_id}), kDisconnectMs,
                    &ignored);
}

// A conversation of the instance with a server that accepted it.
HCONV try_connect(DWORD id, HWND server, const std::string& service, const std::string& topic) {
  std::string answer;
  const user::desktop::Process self = user::desktop::self_process();
  const wire::Connect m{self.pid, self.start, service, topic};
  if (user::xproc::call(server, wire::kConnect, wire::encode(m), kConnectMs, &answer) !=
      user::xproc::CallResult::kDone)
    return nullptr;
  auto r = wire::decode_connected(answer);
  if (!r || !r->accepted) return nullptr;
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, id);
  if (!inst) return nullptr;
  // The application gets a number of this process; the server's own number is kept in peer_id and
  // goes into later calls.
  const std::uintptr_t conv = s.next_conv++;
  Conversation c;
  c.instance = id;
  c.client = true;
  c.peer_window = server;
  c.peer_id = r->conversation;
  // The conversation holds its own uses, so the application may free the handles it gave to
  // DdeConnect.
  c.service = make_string(s, *inst, service);
  c.topic = make_string(s, *inst, topic);
  s.conversations[conv] = c;
  return handle_of<HCONV>(conv);
}

}  // namespace

HWND make_server_window() {
  // A static, so the registration happens once per process however many windows are made, even
  // when two threads arrive together.
  static const bool serving = [] {
    user::xproc::register_call_server(wire::kFamily, serve);
    return true;
  }();
  (void)serving;
  // The class again whenever it is gone (a reset of the window system
  // forgets the classes; the process goes on).
  WNDCLASSA known{};
  if (!GetClassInfoA(nullptr, kWindowClass, &known)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ServerProc;
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassA(&wc)) return nullptr;
  }
  // HWND_MESSAGE makes it a message-only window, which is never shown. It belongs to the calling
  // thread, so that is where the instance's callback runs.
  return CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// Works in three lockings: list the conversations and take the window, end each conversation, then
// drop the instance's data handles, app-owned or not. The instance itself stays for
// DdeUninitialize to erase.
void end_conversations(DWORD id) {
  State& s = state();
  std::vector<std::uintptr_t> mine;
  HWND window = nullptr;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [conv, c] : s.conversations)
      if (c.instance == id) mine.push_back(conv);
    if (Instance* inst = find(s, id)) {
      window = inst->window;
      // From here instance_of_window no longer finds the instance, so connects that still arrive
      // are refused during the teardown.
      inst->window = nullptr;
    }
  }
  for (std::uintptr_t conv : mine) {
    auto c = take_conversation(conv);
    // Another thread may have ended it since the list was made.
    if (!c) continue;
    if (c->client) tell_disconnect(*c);
    drop_strings(id, {c->service, c->topic});
  }
  {
    std::lock_guard lock(s.mutex);
    std::erase_if(s.data, [&](const auto& d) { return d.second.instance == id; });
  }
  if (window) DestroyWindow(window);
}

}  // namespace tw::dde

using namespace tw::dde;

// Copies the names out under the lock, then tries the registered servers in order until one
// accepts. The lock cannot be held for that, because a server may be in this process and
// serve_connect locks the same mutex.
HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT) {
  State& s = state();
  std::string service, topic;
  {
    std::lock_guard lock(s.mutex);
    Instance* inst = find(s, idInst);
    if (!inst) return nullptr;
    if (!hszTopic) {
      tw::detail::fixme("DdeConnect with a NULL topic (wildcard connect)");
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    // String handles are shared by the whole process, so a known one will do whichever instance
    // made it.
    if (!s.strings.contains(value_of(hszTopic)) || (hszService && !s.strings.contains(value_of(hszService)))) {
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    service = hszService ? text_of(s, hszService) : "";
    topic = text_of(s, hszTopic);
  }
  for (const services::Entry& e : services::list()) {
    // An empty service, which a null handle gives, matches each entry, and the entry's own name is
    // then asked for.
    if (!service.empty() && lstrcmpiA(e.name.c_str(), service.c_str()) != 0) continue;
    // A server that refuses or does not answer is passed over. Each try is bounded by kConnectMs,
    // so two silent servers ahead of a willing one can cost about ten seconds.
    if (HCONV c = try_connect(idInst, ValueToHandle<HWND>(e.window), service.empty() ? e.name : service, topic))
      return c;
  }
  set_error(idInst, DMLERR_NO_CONV_ESTABLISHED);
  return nullptr;
}

BOOL DdeDisconnect(HCONV hConv) {
  State& s = state();
  DWORD id = 0;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.conversations.find(value_of(hConv));
    if (it == s.conversations.end()) return FALSE;
    id = it->second.instance;
  }
  auto c = take_conversation(value_of(hConv));
  // Another thread may have ended it between the two lockings; only one caller gets TRUE.
  if (!c) return FALSE;
  // A server that ends a conversation tells nobody: the client learns at
  // its next transaction.
  if (c->client) tell_disconnect(*c);
  drop_strings(id, {c->service, c->topic});
  return TRUE;
}

// Checks the arguments and builds the message under the lock, calls the server without it, then
// turns the answer into a result: a new data handle for a request, 1 for poke and execute. Failure
// is null, with the reason in the instance's last error when the conversation and its instance are
// known.
HDDEDATA DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, LPDWORD pdwResult) {
  State& s = state();
  wire::Transact m;
  DWORD id = 0;
  HWND server = nullptr;
  if (pdwResult) *pdwResult = 0;
  {
    std::lock_guard lock(s.mutex);
    auto it = s.conversations.find(value_of(hConv));
    if (it == s.conversations.end() || !it->second.client) return nullptr;
    id = it->second.instance;
    Instance* inst = find(s, id);
    if (!inst) return nullptr;
    if (wType != XTYP_REQUEST && wType != XTYP_POKE && wType != XTYP_EXECUTE) {
      tw::detail::fixme("DdeClientTransaction of a type other than request, poke and execute");
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    if (dwTimeout == TIMEOUT_ASYNC) {
      tw::detail::fixme("DdeClientTransaction TIMEOUT_ASYNC");
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    if ((wType != XTYP_EXECUTE && !hszItem) || (hszItem && !s.strings.contains(value_of(hszItem)))) {
      fail(*inst, DMLERR_INVALIDPARAMETER);
      return nullptr;
    }
    if (wType != XTYP_REQUEST) {
      // A size of -1 (0xFFFFFFFF) means that pData is itself a data handle. One made without
      // HDATA_APPOWNED is consumed here, before the call, so it is gone even if the transaction
      // then fails.
      if (cbData == static_cast<DWORD>(-1)) {
        auto d = s.data.find(value_of(pData));
        if (d == s.data.end()) {
          fail(*inst, DMLERR_INVALIDPARAMETER);
          return nullptr;
        }
        m.data = d->second.bytes;
        if (!d->second.app_owned) s.data.erase(d);
      } else if (cbData) {
        if (!pData) {
          fail(*inst, DMLERR_INVALIDPARAMETER);
          return nullptr;
        }
        m.data.assign(reinterpret_cast<const char*>(pData), cbData);
      }
    }
    // The server knows the conversation by its own number, not by hConv.
    m.conversation = it->second.peer_id;
    m.type = wType;
    m.format = wFmt;
    m.item = hszItem ? text_of(s, hszItem) : "";
    server = it->second.peer_window;
  }
  std::string answer;
  // TIMEOUT_ASYNC was refused above, so max only turns a timeout of 0 into 1.
  const auto result =
      tw::user::xproc::call(server, wire::kTransact, wire::encode(m), std::max<DWORD>(dwTimeout, 1), &answer);
  const UINT timeout_error = wType == XTYP_REQUEST ? DMLERR_DATAACKTIMEOUT
                             : wType == XTYP_POKE  ? DMLERR_POKEACKTIMEOUT
                                                   : DMLERR_EXECACKTIMEOUT;
  switch (result) {
    case tw::user::xproc::CallResult::kDone: break;
    case tw::user::xproc::CallResult::kTimeout: set_error(id, timeout_error); return nullptr;
    case tw::user::xproc::CallResult::kGone: set_error(id, DMLERR_SERVER_DIED); return nullptr;
    case tw::user::xproc::CallResult::kDropped: set_error(id, DMLERR_INVALIDPARAMETER); return nullptr;
  }
  auto r = wire::decode_transacted(answer);
  if (!r) {
    set_error(id, DMLERR_NOTPROCESSED);
    return nullptr;
  }
  // Set before the outcome is judged, so the caller sees the server's flags beside DMLERR_BUSY
  // too.
  if (pdwResult) *pdwResult = r->flags;
  switch (r->outcome) {
    case wire::Outcome::kNoConversation: set_error(id, DMLERR_NO_CONV_ESTABLISHED); return nullptr;
    case wire::Outcome::kBusy: set_error(id, DMLERR_BUSY); return nullptr;
    case wire::Outcome::kNotProcessed: set_error(id, DMLERR_NOTPROCESSED); return nullptr;
    case wire::Outcome::kDone: break;
  }
  // A non-null yes rather than a handle; data handles start at 0x10000, so the two cannot be mixed
  // up.
  if (wType != XTYP_REQUEST) return as_data(1);
  std::lock_guard lock(s.mutex);
  // The instance may have been uninitialized while the call was under way.
  if (!find(s, id)) return nullptr;
  // The format is that of the server's data handle, which may differ from wFmt.
  return new_data(s, id, std::move(r->data), hszItem, r->format, false);
}

HDDEDATA DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem, UINT wFmt, UINT afCmd) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  Instance* inst = find(s, idInst);
  if (!inst) return nullptr;
  // Added in 64 bits: cb 0xFFFFFFFF with cbOff 1 would wrap to 0 in 32 bits and pass the limit.
  if ((afCmd & ~UINT{HDATA_APPOWNED}) || std::uint64_t{cb} + cbOff > wire::kMaxData) {
    fail(*inst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  // Bytes that are not copied stay zero: cb 6 at cbOff 4 makes ten bytes, the first four zero, and
  // with a null pSrc all ten are.
  std::string bytes(std::size_t{cbOff} + cb, '\0');
  if (pSrc && cb) std::memcpy(bytes.data() + cbOff, pSrc, cb);
  return new_data(s, idInst, std::move(bytes), hszItem, wFmt, (afCmd & HDATA_APPOWNED) != 0);
}

HDDEDATA DdeAddData(HDDEDATA hData, LPBYTE pSrc, DWORD cb, DWORD cbOff) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto d = s.data.find(value_of(hData));
  if (d == s.data.end() || std::uint64_t{cb} + cbOff > wire::kMaxData || (cb && !pSrc)) return nullptr;
  std::string& bytes = d->second.bytes;
  // Grows but never shrinks: ten bytes with cb 4 at cbOff 8 become twelve, while cb 2 at cbOff 0
  // keeps ten. Growing may move the buffer and so end a pointer got from DdeAccessData.
  if (bytes.size() < std::size_t{cbOff} + cb) bytes.resize(std::size_t{cbOff} + cb, '\0');
  if (cb) std::memcpy(bytes.data() + cbOff, pSrc, cb);
  return hData;
}

DWORD DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto d = s.data.find(value_of(hData));
  if (d == s.data.end()) return 0;
  const std::string& bytes = d->second.bytes;
  if (cbOff > bytes.size()) return 0;
  const std::size_t left = bytes.size() - cbOff;
  // Without a buffer the answer is what is left from cbOff: of ten bytes at cbOff 4, that is 6.
  // With a buffer and cbMax 3, three are copied and 3 is returned.
  if (!pDst) return static_cast<DWORD>(left);
  const std::size_t n = std::min<std::size_t>(left, cbMax);
  if (n) std::memcpy(pDst, bytes.data() + cbOff, n);
  return static_cast<DWORD>(n);
}

LPBYTE DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto d = s.data.find(value_of(hData));
  if (d == s.data.end()) return nullptr;
  ++d->second.accessed;
  if (pcbDataSize) *pcbDataSize = static_cast<DWORD>(d->second.bytes.size());
  // Points into the stored string and is used after the lock is released. Other handles coming and
  // going do not move it, as map nodes stay in place; it ends when this handle is erased or its
  // data grows.
  return reinterpret_cast<LPBYTE>(d->second.bytes.data());
}

BOOL DdeUnaccessData(HDDEDATA hData) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto d = s.data.find(value_of(hData));
  if (d == s.data.end()) return FALSE;
  // The count stops at 0, and an unmatched call still gives TRUE.
  if (d->second.accessed > 0) --d->second.accessed;
  return TRUE;
}

BOOL DdeFreeDataHandle(HDDEDATA hData) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Frees app-owned and other handles alike. A handle already used up by a transaction is no
  // longer in the map and gives FALSE.
  return s.data.erase(value_of(hData)) ? TRUE : FALSE;
}
