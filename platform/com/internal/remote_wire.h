#pragma once
// What a COM client and a local server of another process say to each
// other over the desktop's calls (user/internal/xproc_call.h). Pure codec:
// decode gives nullopt for bytes that are not a whole message of its kind.
// INVENTORY.md describes the bytes for clients written in other languages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

namespace tw::com::wire {

constexpr std::uint16_t kFamily = 0x0C0A;
constexpr std::uint32_t kCreate = (std::uint32_t{kFamily} << 16) | 1;
constexpr std::uint32_t kNames = (std::uint32_t{kFamily} << 16) | 2;
constexpr std::uint32_t kInvoke = (std::uint32_t{kFamily} << 16) | 3;
constexpr std::uint32_t kRelease = (std::uint32_t{kFamily} << 16) | 4;

// A text is at most this many UTF-16 units; a call has at most kMaxItems
// names or arguments.
constexpr std::size_t kMaxText = 16u << 20;
constexpr std::size_t kMaxItems = 256;

// The process that calls: its objects are released when it ends.
struct Client {
  DWORD pid = 0;
  std::uint64_t start = 0;
  bool operator==(const Client&) const = default;
};

enum class Kind : std::uint8_t {
  kEmpty = 0,
  kNull = 1,
  kI4 = 2,        // number: the 32 bits
  kBool = 3,      // number: 0 or 1
  kText = 4,      // text (a BSTR)
  kDispatch = 5,  // number: the server's object id, 0 for a null reference
  kError = 6,     // number: the SCODE (DISP_E_PARAMNOTFOUND for a missing argument)
  kDouble = 7,    // number: the 64 bits of the double
};
struct Value {
  Kind kind = Kind::kEmpty;
  std::uint64_t number = 0;
  std::u16string text;
  bool operator==(const Value&) const = default;
};

struct Create {
  Client client;
  std::uint8_t clsid[16] = {};
};
struct Created {
  std::uint32_t hresult = 0;
  std::uint32_t object = 0;  // the IDispatch the class object made
};
struct Names {
  Client client;
  std::uint32_t object = 0;
  std::vector<std::u16string> names;
};
struct Named {
  std::uint32_t hresult = 0;
  std::vector<std::int32_t> ids;  // one per name
};
struct Invoke {
  Client client;
  std::uint32_t object = 0;
  std::int32_t member = 0;
  std::uint32_t flags = 0;             // DISPATCH_
  std::vector<Value> args;             // in DISPPARAMS order: the last argument first
  std::vector<std::int32_t> named;     // ids of the first named.size() args
};
struct Invoked {
  std::uint32_t hresult = 0;
  Value result;
  std::uint32_t arg_err = 0;
  std::uint32_t scode = 0;  // of the exception, with DISP_E_EXCEPTION
  std::u16string source, description;
};
struct Release {
  Client client;
  std::uint32_t object = 0;
};

std::string encode(const Create&);
std::string encode(const Created&);
std::string encode(const Names&);
std::string encode(const Named&);
std::string encode(const Invoke&);
std::string encode(const Invoked&);
std::string encode(const Release&);
std::optional<Create> decode_create(std::string_view);
std::optional<Created> decode_created(std::string_view);
std::optional<Names> decode_names(std::string_view);
std::optional<Named> decode_named(std::string_view);
std::optional<Invoke> decode_invoke(std::string_view);
std::optional<Invoked> decode_invoked(std::string_view);
std::optional<Release> decode_release(std::string_view);
// The answer to a release is a bare HRESULT.
std::string encode_hresult(std::uint32_t hresult);
std::optional<std::uint32_t> decode_hresult(std::string_view);

}  // namespace tw::com::wire

namespace tw::com::servers {

// The desktop's table of running local servers ("com.servers"): each class
// object a process registered, the window its calls reach, and the ProgID
// the process's registry gives the class ("" when none).
struct Entry {
  DWORD pid = 0;
  std::uint64_t start = 0;
  DWORD window = 0;
  DWORD cookie = 0;
  std::uint8_t clsid[16] = {};
  std::string progid;
  bool operator==(const Entry&) const = default;
};
constexpr std::string_view kFileName = "com.servers";
constexpr std::size_t kMaxProgId = 255;
constexpr std::uint32_t kMaxEntries = 65536;

// Pure codec. decode: nullopt when the bytes are not a table; "" is empty.
std::string encode(const std::vector<Entry>& entries);
std::optional<std::vector<Entry>> decode(std::string_view bytes);

}  // namespace tw::com::servers
