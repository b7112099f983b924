#include "user/src/desktop_atoms.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include <user/messages.h>
#include <user/styles.h>
#include <winbase.h>
#include <winnls.h>

#include "user/internal/desktop.h"
#include "user/internal/desktop_files.h"
#include "user/internal/xproc_bytes.h"

namespace tw::user::atoms {
namespace {

constexpr std::string_view kFileName = "atoms.table";
constexpr std::uint32_t kMagic = 0x54414E57;  // "WNAT"
// 0xFFFF - 0xC000 + 1 = 0x4000, so 16384 names.
constexpr std::size_t kCapacity = kLast - kFirst + 1;

std::string encode(const std::vector<std::string>& names) {
  bytes::Writer w;
  w.u32(kMagic);
  w.u32(static_cast<std::uint32_t>(names.size()));
  for (const std::string& n : names) w.str(n);
  return std::move(w.out());
}

// nullopt when the bytes are not an atom table; "" is an empty one.
std::optional<std::vector<std::string>> decode(std::string_view bytes) {
  std::vector<std::string> names;
  if (bytes.empty()) return names;
  bytes::Reader r(bytes);
  if (r.u32() != kMagic) return std::nullopt;
  const std::uint32_t count = r.u32();
  // Bounds the count before the loop runs: with 40 bytes left, a count above 10 is refused.
  if (!r.ok() || count > kCapacity || count > r.left() / 4) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    names.push_back(r.str(kMaxName));
    if (!r.ok() || names.back().empty()) return std::nullopt;
  }
  // Bytes left over after the last name also make the table invalid.
  if (!r.done()) return std::nullopt;
  return names;
}

std::optional<std::size_t> find(const std::vector<std::string>& names, LPCSTR name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (lstrcmpiA(names[i].c_str(), name) == 0) return i;
  return std::nullopt;
}

// What this process knows of the table: the names in value order. Names
// never change their value, so a name found here needs no file read.
struct Cache {
  std::mutex mutex;
  unsigned generation = ~0u;
  bool shared = false;  // the desktop's file backs it
  std::vector<std::string> names;
};

Cache& cache() {
  static Cache c;
  return c;
}

// Called with the cache locked.
void check_desktop(Cache& c) {
  if (c.generation == desktop::generation()) return;
  c.generation = desktop::generation();
  c.names.clear();
  c.shared = !desktop::folder().empty();
}

void reload(Cache& c) {
  std::string bytes;
  if (!desktop::read_file(kFileName, bytes)) return;
  // A shorter table is ignored, since taking it would drop names whose values this process may
  // already have handed out.
  if (auto names = decode(bytes); names && names->size() >= c.names.size()) c.names = std::move(*names);
}

}  // namespace

UINT add(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name) || !*name || std::strlen(name) > kMaxName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  check_desktop(c);
  if (auto i = find(c.names, name)) return static_cast<UINT>(kFirst + *i);
  bool full = false;
  if (c.shared) {
    std::vector<std::string> latest;
    bool ok = desktop::update_file(kFileName, [&](std::string& bytes) {
      auto names = decode(bytes);
      if (!names) {
        std::fprintf(stderr, "twplatform: the desktop's atom table is damaged; starting it afresh\n");
        names.emplace();
      }
      latest = std::move(*names);
      // Another process registered the name first. Nothing is written, but latest already holds
      // the file's names, so the cache still learns the value.
      if (find(latest, name)) return false;
      if (latest.size() >= kCapacity) {
        full = true;
        return false;
      }
      latest.emplace_back(name);
      bytes = encode(latest);
      return true;
    });
    if (ok && latest.size() >= c.names.size()) c.names = std::move(latest);
    // Stays so until check_desktop sees another folder.
    if (!ok) c.shared = false;  // no usable file: the process goes on with its own table
  }
  // Finds the name whether this call or another process put it in the file. At index 2 the value
  // is 0xC002.
  if (auto i = find(c.names, name)) return static_cast<UINT>(kFirst + *i);
  if (full || c.names.size() >= kCapacity) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  c.names.emplace_back(name);
  return static_cast<UINT>(kFirst + c.names.size() - 1);
}

std::optional<std::string> name_of(UINT value) {
  if (value < kFirst || value > kLast) return std::nullopt;
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  check_desktop(c);
  const std::size_t i = value - kFirst;
  if (i >= c.names.size() && c.shared) reload(c);
  if (i >= c.names.size()) return std::nullopt;
  return c.names[i];
}

}  // namespace tw::user::atoms

UINT RegisterWindowMessageA(LPCSTR name) { return tw::user::atoms::add(name); }
