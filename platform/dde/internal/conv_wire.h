#pragma once
// What a DDE client and a server say to each other over the desktop's calls
// (user/internal/xproc_call.h). Pure codec: decode gives nullopt for bytes
// that are not a whole message of its kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wintypes.h>

namespace tw::dde::wire {

constexpr std::uint16_t kFamily = 0x0DDE;
constexpr std::uint32_t kConnect = (std::uint32_t{kFamily} << 16) | 1;
constexpr std::uint32_t kTransact = (std::uint32_t{kFamily} << 16) | 2;
constexpr std::uint32_t kDisconnect = (std::uint32_t{kFamily} << 16) | 3;

// Texts of string handles are at most 255 bytes; data at most this much.
constexpr std::size_t kMaxName = 255;
constexpr std::size_t kMaxData = 16u << 20;

struct Connect {
  DWORD client_pid = 0;
  std::uint64_t client_start = 0;  // with the pid, names the client's process
  std::string service, topic;
};
struct Connected {
  bool accepted = false;
  DWORD conversation = 0;  // the server's number for it
};
struct Transact {
  DWORD conversation = 0;
  UINT type = 0;  // XTYP_REQUEST, XTYP_POKE or XTYP_EXECUTE
  UINT format = 0;
  std::string item;
  std::string data;  // poke and execute
};
enum class Outcome : std::uint32_t {
  kNotProcessed = 0,
  kDone = 1,            // a request's data, or a poke's or execute's acknowledgement
  kBusy = 2,
  kNoConversation = 3,  // the server knows no such conversation (any more)
};
struct Transacted {
  Outcome outcome = Outcome::kNotProcessed;
  DWORD flags = 0;  // the server's DDE_ flags of a poke or execute
  UINT format = 0;
  std::string data;  // a request's
};
struct Disconnect {
  DWORD conversation = 0;
};

std::string encode(const Connect&);
std::string encode(const Connected&);
std::string encode(const Transact&);
std::string encode(const Transacted&);
std::string encode(const Disconnect&);
std::optional<Connect> decode_connect(std::string_view);
std::optional<Connected> decode_connected(std::string_view);
std::optional<Transact> decode_transact(std::string_view);
std::optional<Transacted> decode_transacted(std::string_view);
std::optional<Disconnect> decode_disconnect(std::string_view);

}  // namespace tw::dde::wire
