/*
 * Turns the five DDE messages into byte strings and back. Each encoder writes a tag byte and then
 * the struct's fields in declared order, and the matching decoder reads them in that same order,
 * so a change to one needs the same change in the other. Connect, transact and disconnect travel
 * from client to server; connected and transacted carry the answers back. No state is kept between
 * calls.
 */
#include "dde/internal/conv_wire.h"

#include <ddeml.h>

#include "user/internal/xproc_bytes.h"

namespace tw::dde::wire {
namespace {

using user::bytes::Reader;
using user::bytes::Writer;

// First byte of a message. Client and server are separate processes that must agree on these
// values, and they keep an answer from being read as a call.
constexpr std::uint8_t kConnectTag = 1, kConnectedTag = 2, kTransactTag = 3, kTransactedTag = 4,
                       kDisconnectTag = 5;

// serve_transact takes whatever is neither request nor poke for an execute, so other types have to
// stop here.
bool type_known(UINT type) {
  return type == XTYP_REQUEST || type == XTYP_POKE || type == XTYP_EXECUTE;
}

}  // namespace

std::string encode(const Connect& m) {
  Writer w;
  w.u8(kConnectTag);
  w.u32(m.client_pid);
  w.u64(m.client_start);
  w.str(m.service);
  w.str(m.topic);
  return std::move(w.out());
}

std::string encode(const Connected& m) {
  Writer w;
  w.u8(kConnectedTag);
  w.u8(m.accepted ? 1 : 0);
  w.u32(m.conversation);
  return std::move(w.out());
}

std::string encode(const Transact& m) {
  Writer w;
  w.u8(kTransactTag);
  w.u32(m.conversation);
  w.u32(m.type);
  w.u32(m.format);
  w.str(m.item);
  w.str(m.data);
  return std::move(w.out());
}

std::string encode(const Transacted& m) {
  Writer w;
  w.u8(kTransactedTag);
  w.u32(static_cast<std::uint32_t>(m.outcome));
  w.u32(m.flags);
  w.u32(m.format);
  w.str(m.data);
  return std::move(w.out());
}

std::string encode(const Disconnect& m) {
  Writer w;
  w.u8(kDisconnectTag);
  w.u32(m.conversation);
  return std::move(w.out());
}

std::optional<Connect> decode_connect(std::string_view bytes) {
  Reader r(bytes);
  Connect m;
  if (r.u8() != kConnectTag) return std::nullopt;
  m.client_pid = r.u32();
  m.client_start = r.u64();
  m.service = r.str(kMaxName);
  m.topic = r.str(kMaxName);
  // The names are later compared and interned through c_str(), which would cut them at an inner
  // NUL.
  if (!r.done() || m.service.find('\0') != std::string::npos || m.topic.find('\0') != std::string::npos)
    return std::nullopt;
  return m;
}

std::optional<Connected> decode_connected(std::string_view bytes) {
  Reader r(bytes);
  Connected m;
  if (r.u8() != kConnectedTag) return std::nullopt;
  const std::uint8_t accepted = r.u8();
  m.conversation = r.u32();
  if (!r.done() || accepted > 1) return std::nullopt;
  m.accepted = accepted == 1;
  return m;
}

std::optional<Transact> decode_transact(std::string_view bytes) {
  Reader r(bytes);
  Transact m;
  if (r.u8() != kTransactTag) return std::nullopt;
  m.conversation = r.u32();
  m.type = r.u32();
  m.format = r.u32();
  m.item = r.str(kMaxName);
  m.data = r.str(kMaxData);
  // Only the item is text; data may hold NUL bytes.
  if (!r.done() || !type_known(m.type) || m.item.find('\0') != std::string::npos) return std::nullopt;
  return m;
}

std::optional<Transacted> decode_transacted(std::string_view bytes) {
  Reader r(bytes);
  Transacted m;
  if (r.u8() != kTransactedTag) return std::nullopt;
  const std::uint32_t outcome = r.u32();
  m.flags = r.u32();
  m.format = r.u32();
  m.data = r.str(kMaxData);
  // Checked before the cast, so that the client's switch over Outcome meets only its four values:
  // 3 passes, 4 is refused.
  if (!r.done() || outcome > static_cast<std::uint32_t>(Outcome::kNoConversation)) return std::nullopt;
  m.outcome = static_cast<Outcome>(outcome);
  return m;
}

std::optional<Disconnect> decode_disconnect(std::string_view bytes) {
  Reader r(bytes);
  Disconnect m;
  if (r.u8() != kDisconnectTag) return std::nullopt;
  m.conversation = r.u32();
  if (!r.done()) return std::nullopt;
  return m;
}

}  // namespace tw::dde::wire
