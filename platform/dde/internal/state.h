#pragma once
// The DDE library's process-wide state: instances, string handles, data
// handles and conversations, under one mutex. Callbacks never run with it
// held.
#include <ddeml.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "user/internal/desktop_files.h"

namespace tw::dde {

struct Instance {
  PFNCALLBACK callback = nullptr;
  DWORD commands = 0;
  UINT last_error = DMLERR_NO_ERROR;
  bool filter_inits = false;
  DWORD thread = 0;                    // the thread that made it: its callback runs there
  HWND window = nullptr;               // the server window of a standard instance
  std::map<std::uintptr_t, int> uses;  // string handle -> this instance's uses
  std::vector<std::string> services;   // registered names, in order
};

struct String {
  std::string text;
  int uses = 0;  // over every instance
};

struct Data {
  DWORD instance = 0;
  std::string bytes;
  UINT format = 0;
  HSZ item = nullptr;
  bool app_owned = false;  // HDATA_APPOWNED: stays until DdeFreeDataHandle
  int accessed = 0;
};

// A conversation as one of its two ends sees it.
struct Conversation {
  DWORD instance = 0;
  bool client = false;  // this process asked for it
  HWND peer_window = nullptr;  // client: the server's window
  DWORD peer_id = 0;           // client: the server's number for it
  user::desktop::Process peer;  // server: the client's process
  HSZ service = nullptr, topic = nullptr;  // one use each of the instance's
};

struct State {
  std::mutex mutex;
  DWORD next_instance = 1;
  std::uintptr_t next_string = 0xC000;
  std::uintptr_t next_data = 0x10000;
  std::uintptr_t next_conv = 0x20000;
  std::map<DWORD, Instance> instances;
  std::map<std::uintptr_t, String> strings;
  std::map<std::uintptr_t, Data> data;
  std::map<std::uintptr_t, Conversation> conversations;
};

State& state();

// Helpers called with the state locked.
Instance* find(State& s, DWORD id);
std::uintptr_t intern(State& s, const char* text);
void add_use(State& s, Instance& inst, std::uintptr_t value);
void drop_uses(State& s, Instance& inst, std::uintptr_t value, int n);
UINT fail(Instance& inst, UINT error);
// A new use of the text's handle for the instance (0 for "").
HSZ make_string(State& s, Instance& inst, const std::string& text);
std::string text_of(const State& s, HSZ hsz);

inline std::uintptr_t value_of(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }
template <class H>
H handle_of(std::uintptr_t v) {
  return reinterpret_cast<H>(v);
}

// The server window of a standard instance, made on the calling thread;
// null when it cannot be made.
HWND make_server_window();
// Ends the instance's conversations (telling the other ends) and its
// window. Called without the lock.
void end_conversations(DWORD instance);

}  // namespace tw::dde
