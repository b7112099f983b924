#pragma once
// The frames that carry messages between the processes of a desktop, over
// the per-process sockets. Pure codec: bytes in, frames out.
//
// A frame is a 32-bit little-endian body length, then the body: a type byte
// and the type's fields. Any connection carries frames of every type in both
// directions; a reply travels back on the connection its send came on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

namespace tw::user::wire {

enum class Type : std::uint8_t {
  kSend = 1,        // run a message on the window's thread; a reply follows unless kNoReply
  kPost = 2,        // queue a message for the window's thread
  kShow = 3,        // ShowWindow(hwnd, show_cmd) on the window's thread
  kForeground = 4,  // SetForegroundWindow(hwnd) on the window's thread
  kReply = 5,       // the end of a send
  kControl = 6,       // a request of the control channel (control_protocol.h); a kControlReply follows
  kControlReply = 7,  // the answer to a kControl: op holds its outcome, payload its text or bytes
  kCall = 8,          // a request of a layer service (xproc_call.h) to the window's thread; a kCallReply follows
  kCallReply = 9,     // the end of a kCall: status, and the service's answer in payload
};

// Send flags.
constexpr std::uint32_t kNoReply = 1;     // SendNotifyMessage: nobody waits
constexpr std::uint32_t kAbortIfHung = 2; // answer kHung at once when the receiver does not pump

enum class Status : std::uint32_t {
  kDone = 0,      // result holds the handler's result
  kNoWindow = 1,  // the window is gone
  kHung = 2,      // the receiver has not looked at its queue for a while
  kDropped = 3,   // the frame arrived damaged and was not delivered
};

// The largest body accepted: a WM_COPYDATA block of up to kMaxCopyData bytes
// plus its header. A longer length makes the whole stream unusable.
constexpr std::uint32_t kMaxCopyData = 16u << 20;
constexpr std::uint32_t kMaxBody = kMaxCopyData + 256;
// A control request carries at most this many integer arguments; its payload
// and its answer's at most kMaxCopyData bytes.
constexpr std::uint32_t kMaxControlArgs = 16;

struct Frame {
  Type type = Type::kPost;
  std::uint64_t seq = 0;  // kSend, kReply: pairs a reply with its send
  DWORD hwnd = 0;
  UINT message = 0;
  std::uint64_t wparam = 0, lparam = 0;
  std::uint32_t flags = 0;  // kSend
  // kSend of WM_COPYDATA: lparam is replaced by the receiver's own copy.
  bool copydata = false;
  std::uint64_t copy_tag = 0;  // COPYDATASTRUCT::dwData
  std::string copy_bytes;      // lpData[0 .. cbData)
  std::int32_t show_cmd = 0;   // kShow
  Status status = Status::kDone;  // kReply, kCallReply
  std::int64_t result = 0;        // kReply
  std::uint32_t op = 0;             // kControl, kCall: the request; kControlReply: its outcome
  std::vector<std::uint64_t> args;  // kControl
  std::string payload;              // kControl, kControlReply, kCall, kCallReply
};

// The frame with its length prefix. declared_size, when given, is written as
// the WM_COPYDATA size instead of the true one (the test driver's damaged
// payloads).
std::string encode(const Frame& f, std::optional<std::uint32_t> declared_size = std::nullopt);

struct Decoded {
  enum Kind {
    kNeedMore,  // the buffer holds no whole frame yet
    kFrame,     // frame holds the first frame
    kDamaged,   // a whole frame whose fields do not add up: dropped (frame.type and seq
                // are set when they could be read, so a send can be answered)
    kBroken,    // the length prefix is impossible: the stream cannot be trusted
  } kind = kNeedMore;
  Frame frame;
  std::size_t consumed = 0;  // bytes of the buffer the frame took
};
Decoded decode(std::string_view buffer);

}  // namespace tw::user::wire
