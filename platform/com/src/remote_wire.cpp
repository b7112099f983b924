#include "com/internal/remote_wire.h"

#include <cstring>

#include "user/internal/xproc_bytes.h"

namespace tw::com::wire {
namespace {

using user::bytes::Reader;
using user::bytes::Writer;

constexpr std::uint8_t kCreateTag = 1, kCreatedTag = 2, kNamesTag = 3, kNamedTag = 4, kInvokeTag = 5,
                       kInvokedTag = 6, kReleaseTag = 7, kHresultTag = 8;

void put_client(Writer& w, const Client& c) {
  w.u32(c.pid);
  w.u64(c.start);
}
Client get_client(Reader& r) {
  Client c;
  c.pid = r.u32();
  c.start = r.u64();
  return c;
}

// A text: its length in bytes, then its UTF-16 units, low byte first.
void put_text(Writer& w, std::u16string_view s) {
  w.u32(static_cast<std::uint32_t>(s.size() * 2));
  for (char16_t c : s) {
    w.u8(static_cast<std::uint8_t>(c & 0xFF));
    w.u8(static_cast<std::uint8_t>(c >> 8));
  }
}
std::u16string get_text(Reader& r) {
  const std::uint32_t bytes = r.u32();
  if (!r.ok() || bytes % 2 != 0 || bytes / 2 > kMaxText || bytes > r.left()) {
    r.fail();
    return {};
  }
  std::u16string s(bytes / 2, u'\0');
  for (auto& c : s) {
    const std::uint8_t lo = r.u8();
    c = static_cast<char16_t>(lo | (r.u8() << 8));
  }
  return s;
}

// A count of items; fails the reader past kMaxItems.
std::uint32_t get_count(Reader& r) {
  const std::uint32_t n = r.u32();
  if (n > kMaxItems) r.fail();
  return r.ok() ? n : 0;
}

void put_value(Writer& w, const Value& v) {
  w.u8(static_cast<std::uint8_t>(v.kind));
  switch (v.kind) {
    case Kind::kEmpty:
    case Kind::kNull: break;
    case Kind::kI4:
    case Kind::kDispatch:
    case Kind::kError: w.u32(static_cast<std::uint32_t>(v.number)); break;
    case Kind::kBool: w.u8(v.number ? 1 : 0); break;
    case Kind::kText: put_text(w, v.text); break;
    case Kind::kDouble: w.u64(v.number); break;
  }
}
Value get_value(Reader& r) {
  Value v;
  const std::uint8_t kind = r.u8();
  v.kind = static_cast<Kind>(kind);
  switch (v.kind) {
    case Kind::kEmpty:
    case Kind::kNull: break;
    case Kind::kI4:
    case Kind::kDispatch:
    case Kind::kError: v.number = r.u32(); break;
    case Kind::kBool:
      v.number = r.u8();
      if (v.number > 1) r.fail();
      break;
    case Kind::kText: v.text = get_text(r); break;
    case Kind::kDouble: v.number = r.u64(); break;
    default: r.fail();
  }
  return v;
}

template <class T>
std::optional<T> finish(Reader& r, T&& m) {
  if (!r.done()) return std::nullopt;
  return std::move(m);
}

}  // namespace

std::string encode(const Create& m) {
  Writer w;
  w.u8(kCreateTag);
  put_client(w, m.client);
  w.raw(std::string_view(reinterpret_cast<const char*>(m.clsid), sizeof m.clsid));
  return std::move(w.out());
}

std::string encode(const Created& m) {
  Writer w;
  w.u8(kCreatedTag);
  w.u32(m.hresult);
  w.u32(m.object);
  return std::move(w.out());
}

std::string encode(const Names& m) {
  Writer w;
  w.u8(kNamesTag);
  put_client(w, m.client);
  w.u32(m.object);
  w.u32(static_cast<std::uint32_t>(m.names.size()));
  for (const auto& n : m.names) put_text(w, n);
  return std::move(w.out());
}

std::string encode(const Named& m) {
  Writer w;
  w.u8(kNamedTag);
  w.u32(m.hresult);
  w.u32(static_cast<std::uint32_t>(m.ids.size()));
  for (std::int32_t id : m.ids) w.u32(static_cast<std::uint32_t>(id));
  return std::move(w.out());
}

std::string encode(const Invoke& m) {
  Writer w;
  w.u8(kInvokeTag);
  put_client(w, m.client);
  w.u32(m.object);
  w.u32(static_cast<std::uint32_t>(m.member));
  w.u32(m.flags);
  w.u32(static_cast<std::uint32_t>(m.args.size()));
  for (const auto& a : m.args) put_value(w, a);
  w.u32(static_cast<std::uint32_t>(m.named.size()));
  for (std::int32_t id : m.named) w.u32(static_cast<std::uint32_t>(id));
  return std::move(w.out());
}

std::string encode(const Invoked& m) {
  Writer w;
  w.u8(kInvokedTag);
  w.u32(m.hresult);
  put_value(w, m.result);
  w.u32(m.arg_err);
  w.u32(m.scode);
  put_text(w, m.source);
  put_text(w, m.description);
  return std::move(w.out());
}

std::string encode(const Release& m) {
  Writer w;
  w.u8(kReleaseTag);
  put_client(w, m.client);
  w.u32(m.object);
  return std::move(w.out());
}

std::string encode_hresult(std::uint32_t hresult) {
  Writer w;
  w.u8(kHresultTag);
  w.u32(hresult);
  return std::move(w.out());
}

std::optional<Create> decode_create(std::string_view in) {
  Reader r(in);
  if (r.u8() != kCreateTag) return std::nullopt;
  Create m;
  m.client = get_client(r);
  const std::string_view id = r.rest().substr(0, sizeof m.clsid);
  if (id.size() != sizeof m.clsid) return std::nullopt;
  std::memcpy(m.clsid, id.data(), sizeof m.clsid);
  if (r.left() != sizeof m.clsid) return std::nullopt;
  return m;
}

std::optional<Created> decode_created(std::string_view in) {
  Reader r(in);
  if (r.u8() != kCreatedTag) return std::nullopt;
  Created m;
  m.hresult = r.u32();
  m.object = r.u32();
  return finish(r, std::move(m));
}

std::optional<Names> decode_names(std::string_view in) {
  Reader r(in);
  if (r.u8() != kNamesTag) return std::nullopt;
  Names m;
  m.client = get_client(r);
  m.object = r.u32();
  const std::uint32_t n = get_count(r);
  for (std::uint32_t i = 0; i < n && r.ok(); ++i) m.names.push_back(get_text(r));
  return finish(r, std::move(m));
}

std::optional<Named> decode_named(std::string_view in) {
  Reader r(in);
  if (r.u8() != kNamedTag) return std::nullopt;
  Named m;
  m.hresult = r.u32();
  const std::uint32_t n = get_count(r);
  for (std::uint32_t i = 0; i < n && r.ok(); ++i) m.ids.push_back(static_cast<std::int32_t>(r.u32()));
  return finish(r, std::move(m));
}

std::optional<Invoke> decode_invoke(std::string_view in) {
  Reader r(in);
  if (r.u8() != kInvokeTag) return std::nullopt;
  Invoke m;
  m.client = get_client(r);
  m.object = r.u32();
  m.member = static_cast<std::int32_t>(r.u32());
  m.flags = r.u32();
  const std::uint32_t n = get_count(r);
  for (std::uint32_t i = 0; i < n && r.ok(); ++i) m.args.push_back(get_value(r));
  const std::uint32_t named = get_count(r);
  if (named > n) return std::nullopt;
  for (std::uint32_t i = 0; i < named && r.ok(); ++i) m.named.push_back(static_cast<std::int32_t>(r.u32()));
  return finish(r, std::move(m));
}

std::optional<Invoked> decode_invoked(std::string_view in) {
  Reader r(in);
  if (r.u8() != kInvokedTag) return std::nullopt;
  Invoked m;
  m.hresult = r.u32();
  m.result = get_value(r);
  m.arg_err = r.u32();
  m.scode = r.u32();
  m.source = get_text(r);
  m.description = get_text(r);
  return finish(r, std::move(m));
}

std::optional<Release> decode_release(std::string_view in) {
  Reader r(in);
  if (r.u8() != kReleaseTag) return std::nullopt;
  Release m;
  m.client = get_client(r);
  m.object = r.u32();
  return finish(r, std::move(m));
}

std::optional<std::uint32_t> decode_hresult(std::string_view in) {
  Reader r(in);
  if (r.u8() != kHresultTag) return std::nullopt;
  const std::uint32_t hr = r.u32();
  if (!r.done()) return std::nullopt;
  return hr;
}

}  // namespace tw::com::wire

namespace tw::com::servers {

namespace {
constexpr std::uint32_t kMagic = 0x32534F43;  // "COS2"
}

std::string encode(const std::vector<Entry>& entries) {
  user::bytes::Writer w;
  w.u32(kMagic);
  w.u32(static_cast<std::uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    w.u32(e.pid);
    w.u64(e.start);
    w.u32(e.window);
    w.u32(e.cookie);
    w.raw(std::string_view(reinterpret_cast<const char*>(e.clsid), sizeof e.clsid));
    w.str(e.progid);
  }
  return std::move(w.out());
}

std::optional<std::vector<Entry>> decode(std::string_view bytes) {
  std::vector<Entry> entries;
  if (bytes.empty()) return entries;
  user::bytes::Reader r(bytes);
  if (r.u32() != kMagic) return std::nullopt;
  const std::uint32_t n = r.u32();
  if (!r.ok() || n > kMaxEntries) return std::nullopt;
  for (std::uint32_t i = 0; i < n; ++i) {
    Entry e;
    e.pid = r.u32();
    e.start = r.u64();
    e.window = r.u32();
    e.cookie = r.u32();
    const std::string_view id = r.rest().substr(0, sizeof e.clsid);
    if (id.size() != sizeof e.clsid) return std::nullopt;
    std::memcpy(e.clsid, id.data(), sizeof e.clsid);
    for (std::size_t k = 0; k < sizeof e.clsid; ++k) r.u8();
    e.progid = r.str(kMaxProgId);
    if (!r.ok()) return std::nullopt;
    entries.push_back(std::move(e));
  }
  if (!r.done()) return std::nullopt;
  return entries;
}

}  // namespace tw::com::servers
