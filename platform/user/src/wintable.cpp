/*
 * Turns a window table into one flat byte string and back. encode writes a header, then records,
 * windows and props, each list preceded by its count; decode reads the same fields in the same
 * order. A change to the layout must therefore touch both functions, the minimum sizes and the
 * version. decode checks each count against the bytes left before it loops, and returns either a
 * whole table or nullopt.
 */
#include "user/src/wintable.h"

#include "user/src/xproc_bytes.h"

namespace tw::user::wintable {
namespace {

constexpr std::uint32_t kMagic = 0x54574E57;  // "WNWT"
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMaxString = 64 * 1024;
// Each window takes at least this many bytes, each record and prop too: a
// count larger than the bytes left is a damaged table, not an allocation.
constexpr std::size_t kMinWindow = 4 * 4 + 1 + 4 * 3;
// Comes to 28 bytes: with 100 bytes left, a count of 3 records passes and 4 is refused before
// reserve runs.
constexpr std::size_t kMinRecord = 4 + 8 + 4 + 8 + 4;
constexpr std::size_t kMinProp = 4 + 8;

}  // namespace

std::string encode(const Table& t) {
  bytes::Writer w;
  w.u32(kMagic);
  w.u32(kVersion);
  w.u32(static_cast<std::uint32_t>(t.records.size()));
  for (const Record& r : t.records) {
    w.u32(r.process.pid);
    w.u64(r.process.start);
    w.u32(r.thread);
    w.u64(r.stamp);
    w.u32(static_cast<std::uint32_t>(r.windows.size()));
    for (const Window& win : r.windows) {
      w.u32(win.hwnd);
      w.u32(win.owner);
      w.u32(win.style);
      w.u32(win.ex_style);
      w.u8(win.message_only ? 1 : 0);
      w.str(win.cls);
      w.str(win.text);
      w.u32(static_cast<std::uint32_t>(win.props.size()));
      for (const Prop& p : win.props) {
        w.str(p.name);
        w.u64(p.value);
      }
    }
  }
  // out() returns a reference to the member, so without the move the whole buffer would be copied.
  return std::move(w.out());
}

std::optional<Table> decode(std::string_view bytes) {
  Table t;
  // Must come before the header check, which an empty input would fail.
  if (bytes.empty()) return t;
  bytes::Reader r(bytes);
  if (r.u32() != kMagic || r.u32() != kVersion) return std::nullopt;
  const std::uint32_t records = r.u32();
  if (!r.ok() || records > r.left() / kMinRecord) return std::nullopt;
  t.records.reserve(records);
  for (std::uint32_t i = 0; i < records; ++i) {
    Record rec;
    rec.process.pid = r.u32();
    rec.process.start = r.u64();
    rec.thread = r.u32();
    rec.stamp = r.u64();
    const std::uint32_t windows = r.u32();
    if (!r.ok() || windows > r.left() / kMinWindow) return std::nullopt;
    rec.windows.reserve(windows);
    for (std::uint32_t j = 0; j < windows; ++j) {
      Window w;
      w.hwnd = r.u32();
      w.owner = r.u32();
      w.style = r.u32();
      w.ex_style = r.u32();
      const std::uint8_t flags = r.u8();
      // Failing the reader makes the later reads return zeros, and the check after the prop count
      // then rejects the table.
      if (flags > 1) r.fail();
      w.message_only = flags == 1;
      w.cls = r.str(kMaxString);
      w.text = r.str(kMaxString);
      const std::uint32_t props = r.u32();
      if (!r.ok() || props > r.left() / kMinProp) return std::nullopt;
      for (std::uint32_t k = 0; k < props; ++k) {
        Prop p;
        p.name = r.str(kMaxString);
        p.value = r.u64();
        w.props.push_back(std::move(p));
      }
      if (!r.ok()) return std::nullopt;
      rec.windows.push_back(std::move(w));
    }
    t.records.push_back(std::move(rec));
  }
  // Bytes left over after the last record also make the table invalid.
  if (!r.done()) return std::nullopt;
  return t;
}

}  // namespace tw::user::wintable
