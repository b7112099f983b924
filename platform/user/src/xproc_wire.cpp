/*
 * Turns a Frame into bytes and back. On the wire a frame is a four-byte body length, a type byte
 * and then the fields which that type carries, so encode and read_body spell out the same field
 * order and must change together. decode checks the length first, then the type, and leaves the
 * fields to read_body. It keeps a length it cannot accept (kBroken) apart from a bad frame whose
 * end is still known (kDamaged), and returns a default Decoded while the buffer does not yet hold
 * a whole frame.
 */
#include "user/internal/xproc_wire.h"

#include "user/internal/xproc_bytes.h"

namespace tw::user::wire {

std::string encode(const Frame& f, std::optional<std::uint32_t> declared_size) {
  bytes::Writer w;
  w.u32(0);  // the body length, filled in below
  w.u8(static_cast<std::uint8_t>(f.type));
  switch (f.type) {
    case Type::kSend:
    case Type::kPost:
      if (f.type == Type::kSend) w.u64(f.seq);
      w.u32(f.hwnd);
      w.u32(f.message);
      w.u64(f.wparam);
      w.u64(f.lparam);
      // A post ends here, without seq, flags or copy data; read_body leaves at the same field.
      if (f.type == Type::kPost) break;
      w.u32(f.flags);
      w.u8(f.copydata ? 1 : 0);
      if (f.copydata) {
        w.u64(f.copy_tag);
        // A declared_size that differs from the real count yields a frame decode reports as
        // kDamaged: 10 bytes declared as 20 leave r.left() at 10, and the sizes do not match.
        w.u32(declared_size.value_or(static_cast<std::uint32_t>(f.copy_bytes.size())));
        w.raw(f.copy_bytes);
      }
      break;
    case Type::kShow:
      w.u32(f.hwnd);
      w.u32(static_cast<std::uint32_t>(f.show_cmd));
      break;
    case Type::kForeground:
      w.u32(f.hwnd);
      break;
    case Type::kReply:
      w.u64(f.seq);
      w.u32(static_cast<std::uint32_t>(f.status));
      w.u64(static_cast<std::uint64_t>(f.result));
      break;
    case Type::kControl:
      w.u64(f.seq);
      w.u32(f.op);
      w.u32(f.hwnd);
      w.u32(static_cast<std::uint32_t>(f.args.size()));
      for (std::uint64_t a : f.args) w.u64(a);
      w.str(f.payload);
      break;
    case Type::kControlReply:
      w.u64(f.seq);
      w.u32(f.op);
      w.str(f.payload);
      break;
    case Type::kCall:
      w.u64(f.seq);
      w.u32(f.hwnd);
      w.u32(f.op);
      w.str(f.payload);
      break;
    case Type::kCallReply:
      w.u64(f.seq);
      w.u32(static_cast<std::uint32_t>(f.status));
      w.str(f.payload);
      break;
  }
  std::string& out = w.out();
  // The prefix counts the type byte but not itself: kForeground has 1 + 4 bytes of body, so the
  // length is 5, stored lowest byte first.
  const auto body = static_cast<std::uint32_t>(out.size() - 4);
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((body >> (8 * i)) & 0xFF);
  return std::move(out);
}

namespace {

// Reads the body's fields; false when they do not fill the body exactly.
bool read_body(bytes::Reader& r, Frame& f) {
  switch (f.type) {
    case Type::kSend:
    case Type::kPost:
      if (f.type == Type::kSend) f.seq = r.u64();
      f.hwnd = r.u32();
      f.message = r.u32();
      f.wparam = r.u64();
      f.lparam = r.u64();
      if (f.type == Type::kPost) return r.done();
      f.flags = r.u32();
      f.copydata = r.u8() != 0;
      if (f.copydata) {
        f.copy_tag = r.u64();
        std::uint32_t size = r.u32();
        // The declared size must be exactly what came.
        if (!r.ok() || size != r.left() || size > kMaxCopyData) return false;
        f.copy_bytes = std::string(r.rest());
        return true;
      }
      return r.done();
    case Type::kShow:
      f.hwnd = r.u32();
      f.show_cmd = static_cast<std::int32_t>(r.u32());
      return r.done();
    case Type::kForeground:
      f.hwnd = r.u32();
      return r.done();
    case Type::kReply:
      f.seq = r.u64();
      f.status = static_cast<Status>(r.u32());
      f.result = static_cast<std::int64_t>(r.u64());
      return r.done() && f.status <= Status::kDropped;
    case Type::kControl: {
      f.seq = r.u64();
      f.op = r.u32();
      f.hwnd = r.u32();
      const std::uint32_t count = r.u32();
      // The count is checked before the loop, so a damaged frame cannot make it push more than
      // kMaxControlArgs entries.
      if (!r.ok() || count > kMaxControlArgs) return false;
      for (std::uint32_t i = 0; i < count; ++i) f.args.push_back(r.u64());
      f.payload = r.str(kMaxCopyData);
      return r.done();
    }
    case Type::kControlReply:
      f.seq = r.u64();
      f.op = r.u32();
      f.payload = r.str(kMaxCopyData);
      return r.done();
    case Type::kCall:
      f.seq = r.u64();
      f.hwnd = r.u32();
      f.op = r.u32();
      f.payload = r.str(kMaxCopyData);
      return r.done();
    case Type::kCallReply:
      f.seq = r.u64();
      f.status = static_cast<Status>(r.u32());
      f.payload = r.str(kMaxCopyData);
      return r.done() && f.status <= Status::kDropped;
  }
  return false;
}

}  // namespace

Decoded decode(std::string_view buffer) {
  Decoded d;
  if (buffer.size() < 4) return d;
  bytes::Reader head(buffer.substr(0, 4));
  const std::uint32_t body = head.u32();
  if (body < 1 || body > kMaxBody) {
    d.kind = Decoded::kBroken;
    return d;
  }
  // With 8 bytes of a 9-byte frame, 4 < 5 returns the default result and the caller has to come
  // back with more; with all 9, consumed becomes 9.
  if (buffer.size() - 4 < body) return d;
  d.consumed = 4 + static_cast<std::size_t>(body);
  bytes::Reader r(buffer.substr(4, body));
  const std::uint8_t type = r.u8();
  // The range test relies on kSend and kCallReply being the lowest and highest types. A value
  // between them without a case in read_body ends as kDamaged too.
  if (type < static_cast<std::uint8_t>(Type::kSend) || type > static_cast<std::uint8_t>(Type::kCallReply)) {
    d.kind = Decoded::kDamaged;
    d.frame.type = Type::kPost;  // nothing to answer
    return d;
  }
  d.frame.type = static_cast<Type>(type);
  d.kind = read_body(r, d.frame) ? Decoded::kFrame : Decoded::kDamaged;
  // The variable-length fields are dropped, but type and any seq already read stay, so the damaged
  // request can still be matched to an answer.
  if (d.kind == Decoded::kDamaged) {
    d.frame.copy_bytes.clear();
    d.frame.args.clear();
    d.frame.payload.clear();
  }
  return d;
}

}  // namespace tw::user::wire
