#include "platform/testing/registry.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "registry/internal/codec.h"
#include "registry/internal/store.h"

namespace tw::testing {
namespace {

using tw::registry::Key;
using tw::registry::Store;
using tw::registry::Trees;

struct Where {
  bool user = true;
  tw::registry::Path path;
};

// Text before the first backslash picks the root; without a backslash the path stays empty, or
// just Software\Classes for HKCR. "HKCR\.txt" becomes Software\Classes\.txt under the current
// user, because user keeps its default there. Root names are compared case-sensitively.
Where parse(std::string_view key) {
  size_t slash = key.find('\\');
  std::string_view root = key.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
  Where w;
  if (root == "HKEY_CURRENT_USER" || root == "HKCU") {
    w.user = true;
  } else if (root == "HKEY_LOCAL_MACHINE" || root == "HKLM") {
    w.user = false;
  } else if (root == "HKEY_CLASSES_ROOT" || root == "HKCR") {
    w.path = {"Software", "Classes"};
  } else {
    throw std::invalid_argument("registry driver: unknown root in " + std::string(key));
  }
  for (auto& n : tw::registry::split_path(rest)) w.path.push_back(n);
  return w;
}

void set(std::string_view key, std::string_view name, DWORD type, std::string bytes) {
  Where w = parse(key);
  Store::instance().with_trees([&](Trees& t) {
    Key& root = w.user ? t.current_user : t.local_machine;
    tw::registry::find_or_create(root, w.path)->set_value(name, type, std::move(bytes));
    return true;
  });
}

std::optional<tw::registry::Value> get(std::string_view key, std::string_view name) {
  Where w = parse(key);
  std::optional<tw::registry::Value> out;
  Store::instance().with_trees([&](Trees& t) {
    Key* k = tw::registry::find(w.user ? t.current_user : t.local_machine, w.path);
    if (k)
      if (const auto* v = k->value(name)) out = *v;
    return false;
  });
  return out;
}

}  // namespace

ScopedRegistry::ScopedRegistry()
    : m_previous_file(Store::instance().file()), m_previous_admin(Store::instance().admin()) {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/twplatform-registry-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_folder = tmpl;
  m_file = m_folder + "/registry";
  Store::instance().set_file(m_file);
  Store::instance().set_admin(false);
}

ScopedRegistry::~ScopedRegistry() {
  // The store must leave the temporary file before its folder is deleted. The error_code overload
  // below keeps a failed deletion from throwing out of the destructor.
  Store::instance().set_file(m_previous_file);
  Store::instance().set_admin(m_previous_admin);
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
}

void ScopedRegistry::SetAdmin(bool admin) { Store::instance().set_admin(admin); }

void ScopedRegistry::SetString(std::string_view key, std::string_view name, std::string_view value) {
  set(key, name, 1, std::string(value) + '\0');
}

void ScopedRegistry::SetDword(std::string_view key, std::string_view name, DWORD value) {
  std::string bytes;
  // Lowest byte first, whatever the host's own order: 0x12345678 is stored as 78 56 34 12.
  // GetDword reads the bytes back from the top down.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  set(key, name, 4, bytes);
}

void ScopedRegistry::SetRaw(std::string_view key, std::string_view name, DWORD type, std::string_view bytes) {
  set(key, name, type, std::string(bytes));
}

void ScopedRegistry::CreateKey(std::string_view key) {
  Where w = parse(key);
  Store::instance().with_trees([&](Trees& t) {
    bool created = false;
    tw::registry::find_or_create(w.user ? t.current_user : t.local_machine, w.path, &created);
    // A key that was already there leaves the flag false, which tells the store nothing changed.
    return created;
  });
}

std::optional<std::string> ScopedRegistry::GetString(std::string_view key, std::string_view name) const {
  auto v = get(key, name);
  if (!v) return std::nullopt;
  std::string s = v->data;
  // Removes at most one NUL, the one SetString appends, so data stored without a terminator by
  // SetRaw comes back whole. The value's type is not checked.
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::optional<DWORD> ScopedRegistry::GetDword(std::string_view key, std::string_view name) const {
  auto v = get(key, name);
  // The size decides, not the type: data of another length gives nullopt, just as an absent value
  // does.
  if (!v || v->data.size() != 4) return std::nullopt;
  DWORD d = 0;
  for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v->data[static_cast<size_t>(i)]);
  return d;
}

bool ScopedRegistry::KeyExists(std::string_view key) const {
  Where w = parse(key);
  bool found = false;
  Store::instance().with_trees([&](Trees& t) {
    found = tw::registry::find(w.user ? t.current_user : t.local_machine, w.path) != nullptr;
    return false;
  });
  return found;
}

std::string ScopedRegistry::FileText() const {
  std::ifstream f(m_file, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ScopedRegistry::Reload() { Store::instance().unload(); }

std::string ReformatRegistryFile(std::string_view text) {
  // Works on local trees, so the shared store is not touched.
  Trees t;
  tw::registry::decode(text, t);
  return tw::registry::encode(t);
}

}  // namespace tw::testing
