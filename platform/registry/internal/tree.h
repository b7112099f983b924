#pragma once
// The registry's data: two stored trees of keys with values. Pure data, no
// files and no access rules (see store.h and the API in regapi.cpp).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

namespace tw::registry {

// Case-blind order of names: ASCII letters fold; the second byte of a
// double-byte character of the ANSI code page never does.
std::string fold_name(std::string_view name);
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return fold_name(a) < fold_name(b); }
};

struct Value {
  std::string name;  // "" is the default value
  DWORD type = 0;
  std::string data;
};

struct Key {
  std::string name;
  std::map<std::string, std::unique_ptr<Key>, NameLess> subkeys;
  std::vector<Value> values;  // in the order first set

  Key* child(std::string_view n) const;
  // The child, created when missing.
  Key* child_or_create(std::string_view n, bool* created = nullptr);
  const Value* value(std::string_view n) const;
  Value* value(std::string_view n);
  void set_value(std::string_view n, DWORD type, std::string data);
  bool remove_value(std::string_view n);
  bool empty() const { return subkeys.empty() && values.empty(); }
};

enum class Hive { CurrentUser, LocalMachine };

struct Trees {
  Key current_user;
  Key local_machine;
  Key& root(Hive h) { return h == Hive::CurrentUser ? current_user : local_machine; }
};

using Path = std::vector<std::string>;

// Splits "a\b\c" into its names; empty names (doubled or edge backslashes)
// are dropped.
Path split_path(std::string_view text);
Key* find(Key& root, const Path& path);
Key* find_or_create(Key& root, const Path& path, bool* created = nullptr);

}  // namespace tw::registry
