/*
 * Holds the in-memory key tree and the walk along paths in it. split_path cuts text into names,
 * and find and find_or_create follow them from a root through child and child_or_create. Value
 * names are compared after fold_name; subkeys are looked up by their container's own comparison.
 */
#include "registry/internal/tree.h"

#include <winnls.h>

namespace tw::registry {

// Raises only ASCII a to z: 'a' is 97 and becomes 65. In code page 932 the bytes 0x83 0x61 stay as
// they are, although 0x61 alone is 'a'.
std::string fold_name(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsDBCSLeadByte(c) && i + 1 < out.size()) {
      ++i;  // the trail byte is part of the character, not a letter
      continue;
    }
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
  }
  return out;
}

Key* Key::child(std::string_view n) const {
  auto it = subkeys.find(n);
  return it == subkeys.end() ? nullptr : it->second.get();
}

Key* Key::child_or_create(std::string_view n, bool* created) {
  if (Key* k = child(n)) {
    if (created) *created = false;
    return k;
  }
  auto k = std::make_unique<Key>();
  k->name = std::string(n);
  // Taken before the move empties k; the Key keeps its heap address inside subkeys, so raw remains
  // good.
  Key* raw = k.get();
  subkeys.emplace(k->name, std::move(k));
  if (created) *created = true;
  return raw;
}

const Value* Key::value(std::string_view n) const {
  std::string f = fold_name(n);
  for (const auto& v : values)
    if (fold_name(v.name) == f) return &v;
  return nullptr;
}

Value* Key::value(std::string_view n) { return const_cast<Value*>(static_cast<const Key*>(this)->value(n)); }

void Key::set_value(std::string_view n, DWORD type, std::string data) {
  if (Value* v = value(n)) {
    v->type = type;
    v->data = std::move(data);
    return;
  }
  values.push_back(Value{std::string(n), type, std::move(data)});
}

bool Key::remove_value(std::string_view n) {
  std::string f = fold_name(n);
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (fold_name(it->name) == f) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

Path split_path(std::string_view text) {
  // Double-byte aware: the second byte of a Shift_JIS character may be a
  // backslash and separates nothing.
  Path out;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsDBCSLeadByte(c) && i + 1 < text.size()) {
      cur += text[i];
      cur += text[++i];
    } else if (c == '\\') {
      if (!cur.empty()) out.push_back(std::move(cur));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      cur.clear();
    } else {
      cur += text[i];
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

Key* find(Key& root, const Path& path) {
  Key* k = &root;
  for (const auto& n : path) {
    k = k->child(n);
    if (!k) return nullptr;
  }
  return k;
}

// created tells whether at least one key on the path was new: with only A present, A\B sets it to
// true. An empty path gives root and false.
Key* find_or_create(Key& root, const Path& path, bool* created) {
  Key* k = &root;
  bool any = false;
  for (const auto& n : path) {
    bool c = false;
    k = k->child_or_create(n, &c);
    any = any || c;
  }
  if (created) *created = any;
  return k;
}

}  // namespace tw::registry
