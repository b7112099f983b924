// The registry functions over the store: handles, roots, access rules.
#include <winreg.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/internal/fixme.h"
#include "base/internal/handles.h"
#include "registry/internal/store.h"

using tw::registry::Hive;
using tw::registry::Key;
using tw::registry::Path;
using tw::registry::Store;
using tw::registry::Trees;
using tw::registry::Value;

namespace {

// Where a handle points: a stored tree, or the merged classes view.
enum class Root { CurrentUser, LocalMachine, Classes };

// What an open handle stands for. It keeps a path, not a Key pointer, because the trees can be
// reloaded or changed between calls; each call looks the path up again. A handle whose key was
// deleted therefore fails, and works again if a key of that path is created anew.
class KeyObject final : public tw::detail::KernelObject {
 public:
  KeyObject(Root r, Path p, REGSAM a) : root(r), path(std::move(p)), access(a) {}
  Root root;
  // Relative to root; for Classes that means below the two Classes keys, not below the hives.
  Path path;
  REGSAM access;
};

// A copy of a handle's target, so predefined roots, which have no KeyObject, and opened keys are
// treated alike.
struct KeyRef {
  Root root;
  Path path;
  REGSAM access;
};

// Asking for any one of these bits makes a request a write. KEY_READ shares none of them, so it
// stays open to ordinary users below HKEY_LOCAL_MACHINE.
constexpr REGSAM kWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
// Predefined roots carry every right, so the access test in with_key cannot stop a write through
// them; machine_write_denied and the admin tests have to.
constexpr REGSAM kAllRights = 0xFFFFFFFFu;

// Predefined roots are recognised by value before the handle table is asked. The two unsupported
// roots give nullopt, which callers report as ERROR_INVALID_HANDLE.
std::optional<KeyRef> resolve(HKEY h) {
  switch (HandleToValue(h)) {
    case 0x80000000u: return KeyRef{Root::Classes, {}, kAllRights};
    case 0x80000001u: return KeyRef{Root::CurrentUser, {}, kAllRights};
    case 0x80000002u: return KeyRef{Root::LocalMachine, {}, kAllRights};
    case 0x80000003u:
    case 0x80000005u:
      tw::detail::fixme("registry HKEY_USERS, HKEY_CURRENT_CONFIG");
      return std::nullopt;
    default: break;
  }
  auto obj = tw::detail::find_handle_as<KeyObject>(h);
  if (!obj) return std::nullopt;
  return KeyRef{obj->root, obj->path, obj->access};
}

Path concat(const Path& a, const Path& b) {
  Path out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// The spelling matters only when these keys are first created by a write through the classes view.
// machine_classes is used for lookups alone.
const Path& user_classes() {
  static const Path p{"Software", "Classes"};
  return p;
}
const Path& machine_classes() {
  static const Path p{"SOFTWARE", "Classes"};
  return p;
}

// The stored keys behind a reference, most specific first: one for a stored
// tree; for the classes view the user's key, then the machine's.
struct Located {
  Key* user = nullptr;     // HKCU tree, or the user's classes key
  Key* machine = nullptr;  // HKLM tree, or the machine's classes key
  Key* first() const { return user ? user : machine; }
};

// Either pointer may be null, and both are when the key is gone. They point into the trees passed
// in, so they must not be kept beyond the with_trees call.
Located locate(Trees& t, const KeyRef& r) {
  Located l;
  switch (r.root) {
    case Root::CurrentUser: l.user = tw::registry::find(t.current_user, r.path); break;
    case Root::LocalMachine: l.machine = tw::registry::find(t.local_machine, r.path); break;
    case Root::Classes:
      l.user = tw::registry::find(t.current_user, concat(user_classes(), r.path));
      l.machine = tw::registry::find(t.local_machine, concat(machine_classes(), r.path));
      break;
  }
  return l;
}

// The key that writes through this reference change, created when asked.
Key* writable_key(Trees& t, const KeyRef& r, bool create) {
  switch (r.root) {
    case Root::CurrentUser:
      return create ? tw::registry::find_or_create(t.current_user, r.path) : tw::registry::find(t.current_user, r.path);
    case Root::LocalMachine:
      return create ? tw::registry::find_or_create(t.local_machine, r.path)
                    : tw::registry::find(t.local_machine, r.path);
    // The classes view writes to the user's tree even when the key so far exists only in the
    // machine's; with create set, the user's key is then made beside it.
    case Root::Classes: {
      Path p = concat(user_classes(), r.path);
      return create ? tw::registry::find_or_create(t.current_user, p) : tw::registry::find(t.current_user, p);
    }
  }
  return nullptr;
}

// Only the LocalMachine root is tested. Classes passes, since writable_key sends its writes to the
// user's tree.
bool machine_write_denied(Root root, REGSAM sam) {
  return root == Root::LocalMachine && (sam & kWriteRights) && !Store::instance().admin();
}

// Generic and "most allowed" requests become the key rights they stand for.
REGSAM normalise(Root root, REGSAM sam) {
  // The generic bits are cleared first because with_key compares specific rights: a handle that
  // kept only GENERIC_READ would fail the test for KEY_QUERY_VALUE.
  REGSAM out = sam & ~(GENERIC_READ | GENERIC_WRITE | GENERIC_ALL | MAXIMUM_ALLOWED);
  if (sam & GENERIC_READ) out |= KEY_READ;
  if (sam & GENERIC_WRITE) out |= KEY_WRITE;
  if (sam & GENERIC_ALL) out |= KEY_ALL_ACCESS;
  // For an ordinary user below HKEY_LOCAL_MACHINE this gives KEY_READ, so RegOpenKey succeeds
  // there instead of being refused for asking too much.
  if (sam & MAXIMUM_ALLOWED)
    out |= (root == Root::LocalMachine && !Store::instance().admin()) ? KEY_READ : KEY_ALL_ACCESS;
  return out;
}

HKEY new_handle(Root root, Path path, REGSAM sam) {
  return static_cast<HKEY>(tw::detail::add_handle(std::make_shared<KeyObject>(root, std::move(path), sam)));
}

// With out null it only reports the length. A short buffer is left untouched: for 10 bytes of data
// and *size 4, *size becomes 10 and the caller can retry with that much.
LSTATUS copy_data(const std::string& data, LPBYTE out, LPDWORD size) {
  DWORD need = static_cast<DWORD>(data.size());
  if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  if (out) {
    if (*size < need) {
      *size = need;
      return ERROR_MORE_DATA;
    }
    std::memcpy(out, data.data(), need);
  }
  *size = need;
  return ERROR_SUCCESS;
}

LSTATUS copy_name(const std::string& name, LPSTR out, LPDWORD size) {
  if (!out || !size) return ERROR_INVALID_PARAMETER;
  // The NUL needs room too: "abc" fails with *size 3 and fits with 4, after which *size is 3. On
  // failure *size is unchanged, so it does not tell the length needed.
  if (*size <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(out, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

std::string name_of(LPCSTR name) { return name ? std::string(name) : std::string(); }

// Shared path of the open and create calls. The checks and any creation run inside one with_trees
// call; the handle is made afterwards, and only on success, so *result stays null on errors that
// follow its clearing.
LSTATUS open_or_create(HKEY key, LPCSTR sub_key, REGSAM sam, bool create, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto ref = resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  sam = normalise(ref->root, sam);
  Path path = concat(ref->path, tw::registry::split_path(name_of(sub_key)));
  KeyRef target{ref->root, path, sam};
  LSTATUS status = ERROR_SUCCESS;
  Store::instance().with_trees([&](Trees& t) {
    Located here = locate(t, KeyRef{ref->root, ref->path, ref->access});
    // The starting key may have been deleted since its handle was opened. An empty path is exempt,
    // because the classes root is valid even when neither Classes key is stored.
    if (!here.first() && !ref->path.empty()) {
      status = ERROR_KEY_DELETED;
      return false;
    }
    bool exists = locate(t, target).first() != nullptr;
    if (!exists && !create) {
      status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    // Creating counts as a write whatever access was asked for, so a missing machine key cannot be
    // created by requesting KEY_READ alone.
    if (machine_write_denied(ref->root, exists ? sam : (sam | KEY_CREATE_SUB_KEY))) {
      status = ERROR_ACCESS_DENIED;
      return false;
    }
    // Creation also needs the right on the handle it starts from; a key opened with KEY_READ can
    // open subkeys but not add them.
    if (!exists && !(ref->access & KEY_CREATE_SUB_KEY)) {
      status = ERROR_ACCESS_DENIED;
      return false;
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    // Returning false tells the store that nothing changed, so an open does not rewrite the file.
    if (exists) return false;
    writable_key(t, target, true);
    return true;
  });
  if (status == ERROR_SUCCESS) *result = new_handle(ref->root, std::move(path), sam);
  return status;
}

// Runs fn on the stored keys behind a handle that must allow the rights.
template <class Fn>
LSTATUS with_key(HKEY key, REGSAM needed, Fn&& fn) {
  // The shared frame for work on an existing handle. fn reports errors through status and returns
  // whether it changed the trees; the two are separate, so an error path must also return false to
  // avoid a needless save.
  auto ref = resolve(key);
  if (!ref) return ERROR_INVALID_HANDLE;
  // Every needed bit must be present. RegDeleteKeyA passes 0, which any handle satisfies.
  if ((ref->access & needed) != needed) return ERROR_ACCESS_DENIED;
  LSTATUS status = ERROR_SUCCESS;
  Store::instance().with_trees([&](Trees& t) {
    // A root always exists, even while nothing is stored below it.
    Located l = locate(t, *ref);
    if (!l.first() && !ref->path.empty()) {
      status = ERROR_KEY_DELETED;
      return false;
    }
    return fn(t, *ref, l, status);
  });
  return status;
}

// Names of subkeys or values seen through a reference: the user's first, then
// the machine's that the user's do not hide.
std::vector<std::string> merged_subkeys(const Located& l) {
  // With b and d in the user's key and A and B in the machine's, the loop gathers b, d, A, as B is
  // hidden by b, and the sort gives A, b, d.
  std::vector<std::string> names;
  for (Key* k : {l.user, l.machine}) {
    if (!k) continue;
    for (const auto& entry : k->subkeys) {
      const std::string folded = tw::registry::fold_name(entry.first);
      bool dup = std::any_of(names.begin(), names.end(),
                             [&](const std::string& x) { return tw::registry::fold_name(x) == folded; });
      if (!dup) names.push_back(entry.second->name);
    }
  }
  // Each source is ordered by itself, but the machine's names were appended after the user's, so
  // the joined list must be sorted again.
  std::sort(names.begin(), names.end(), tw::registry::NameLess{});
  return names;
}

// The result is not sorted: the user's values keep their order, followed by the machine's unhidden
// ones. The pointers refer into the trees and hold only until these change.
std::vector<const Value*> merged_values(const Located& l) {
  std::vector<const Value*> out;
  for (Key* k : {l.user, l.machine}) {
    if (!k) continue;
    for (const auto& v : k->values) {
      bool dup = std::any_of(out.begin(), out.end(), [&](const Value* x) {
        return tw::registry::fold_name(x->name) == tw::registry::fold_name(v.name);
      });
      if (!dup) out.push_back(&v);
    }
  }
  return out;
}

// Falls back value by value, not key by key: a user's key that lacks the name does not hide the
// machine's value.
const Value* find_value(const Located& l, const std::string& name) {
  for (Key* k : {l.user, l.machine})
    if (k)
      if (const Value* v = k->value(name)) return v;
  return nullptr;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD, REGSAM sam, PHKEY result) {
  return open_or_create(key, sub_key, sam, false, result, nullptr);
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD, LPSTR, DWORD options, REGSAM sam, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
  if (options & REG_OPTION_VOLATILE) tw::detail::fixme("RegCreateKeyEx REG_OPTION_VOLATILE");
  return open_or_create(key, sub_key, sam, true, result, disposition);
}

LSTATUS RegOpenKeyA(HKEY key, LPCSTR sub_key, PHKEY result) {
  return open_or_create(key, sub_key, MAXIMUM_ALLOWED, false, result, nullptr);
}

LSTATUS RegCreateKeyA(HKEY key, LPCSTR sub_key, PHKEY result) {
  return open_or_create(key, sub_key, KEY_ALL_ACCESS, true, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) {
  DWORD v = HandleToValue(key);
  // Closing a predefined root succeeds without touching the handle table.
  if (v >= 0x80000000u && v <= 0x80000006u) return ERROR_SUCCESS;
  if (!tw::detail::find_handle_as<KeyObject>(key)) return ERROR_INVALID_HANDLE;
  tw::detail::remove_handle(key);
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return with_key(key, KEY_QUERY_VALUE, [&](Trees&, const KeyRef&, const Located& l, LSTATUS& status) {
    const Value* v = find_value(l, name_of(name));
    if (!v) {
      status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    // The type is set before the copy, so a caller whose buffer is too short still learns it.
    if (type) *type = v->type;
    status = copy_data(v->data, data, size);
    return false;
  });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  return with_key(key, KEY_SET_VALUE, [&](Trees& t, const KeyRef& r, const Located&, LSTATUS& status) {
    // Needed although with_key has checked the handle: HKEY_LOCAL_MACHINE itself carries all
    // rights, and a handle opened as administrator keeps its access after that status ends.
    if (machine_write_denied(r.root, KEY_SET_VALUE)) {
      status = ERROR_ACCESS_DENIED;
      return false;
    }
    // Creates the key where the view has only the machine's copy, so the new value hides the
    // machine's without changing it.
    Key* k = writable_key(t, r, true);
    k->set_value(name_of(name), type, std::string(reinterpret_cast<const char*>(data), data ? size : 0));
    return true;
  });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
  return with_key(key, KEY_SET_VALUE, [&](Trees&, const KeyRef& r, const Located& l, LSTATUS& status) {
    std::string n = name_of(name);
    // Through the classes view the user's value goes first, which may bring a machine value of the
    // same name back into sight. A second call would then aim at that one and need an
    // administrator.
    if (l.user && l.user->remove_value(n)) return true;
    if (!l.machine || !l.machine->value(n)) {
      status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    if (!Store::instance().admin()) {
      status = ERROR_ACCESS_DENIED;
      return false;
    }
    l.machine->remove_value(n);
    return true;
  });
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR sub_key) {
  Path sub = tw::registry::split_path(name_of(sub_key));
  if (sub.empty()) return ERROR_ACCESS_DENIED;  // a key cannot delete itself this way here
  // The rights of the parent handle do not matter for deleting a subkey.
  return with_key(key, 0, [&](Trees& t, const KeyRef& r, const Located&, LSTATUS& status) {
    KeyRef target{r.root, concat(r.path, sub), r.access};
    Located l = locate(t, target);
    Path parent_path = target.path;
    parent_path.pop_back();
    // In the classes view only the user's copy is removed when there is one. The subkey test below
    // looks at that copy alone, so subkeys in the machine's tree do not prevent it.
    Key* victim = l.user ? l.user : l.machine;
    if (!victim) {
      status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    bool machine = victim == l.machine;
    if ((machine && !Store::instance().admin()) || !victim->subkeys.empty()) {
      status = ERROR_ACCESS_DENIED;
      return false;
    }
    Located parent = locate(t, KeyRef{r.root, parent_path, r.access});
    // Not null, since the victim was just found below this parent in the same tree. For "a\b" the
    // owner is a, and only b is erased.
    Key* owner = machine ? parent.machine : parent.user;
    owner->subkeys.erase(victim->name);
    return true;
  });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR class_name,
                      LPDWORD class_size, LPFILETIME last_write) {
  return with_key(key, KEY_ENUMERATE_SUB_KEYS, [&](Trees&, const KeyRef&, const Located& l, LSTATUS& status) {
    // The list is rebuilt on each call, so index refers to the present state: after deleting the
    // subkey at index 0, the next one has index 0.
    auto names = merged_subkeys(l);
    if (index >= names.size()) {
      status = ERROR_NO_MORE_ITEMS;
      return false;
    }
    status = copy_name(names[index], name, name_size);
    if (status == ERROR_SUCCESS && class_name && class_size && *class_size > 0) {
      class_name[0] = 0;
      *class_size = 0;
    }
    // Set even when the name did not fit; the class is cleared only on success.
    if (last_write) *last_write = FILETIME{0, 0};
    return false;
  });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD data_size) {
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  return with_key(key, KEY_QUERY_VALUE, [&](Trees&, const KeyRef&, const Located& l, LSTATUS& status) {
    auto values = merged_values(l);
    if (index >= values.size()) {
      status = ERROR_NO_MORE_ITEMS;
      return false;
    }
    const Value* v = values[index];
    status = copy_name(v->name, name, name_size);
    // A name that does not fit ends the call before type and data are written. A name that fits is
    // already copied when the data then prove too long.
    if (status != ERROR_SUCCESS) return false;
    if (type) *type = v->type;
    status = copy_data(v->data, data, data_size);
    return false;
  });
}
