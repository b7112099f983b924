// Text at the COM boundary and the one-object-per-node cache.
#include <map>
#include <utility>

#include <oleauto.h>

#include "engine/src/com_html_object.h"
#include "engine/src/dom_text.h"

namespace tw::engine::com {

// Converts text between the model's UTF-8 and COM's UTF-16, and keeps a map from a node and an
// object kind to the COM object that stands for it. Objects enter themselves when constructed and
// leave when destroyed; the factories ask the map before they create one. The map holds raw
// pointers and no reference, so it does not keep an object alive.
std::string Utf8(const OLECHAR* text) {
  std::string out;
  if (!text) return out;
  for (const OLECHAR* p = text; *p; ++p) {
    char32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Reading p[1] stays
      // inside the string, since at the end it is the terminating zero.
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

HRESULT ReturnBstr(BSTR* out, std::string_view utf8) {
  if (!out) return E_POINTER;
  std::u16string wide = Utf16(utf8);
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool VariantText(const VARIANT& v, std::string& text) {
  if (v.vt == VT_BSTR) {
    text = Utf8(v.bstrVal);
    return true;
  }
  // For these types text is left untouched, so the caller keeps whatever it held before.
  if (v.vt == VT_EMPTY || v.vt == VT_NULL || v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) return false;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_BSTR))) return false;
  text = Utf8(converted.bstrVal);
  VariantClear(&converted);
  return true;
}

namespace {

struct Entry {
  IUnknown* object;
  std::weak_ptr<const void> life;
};
using Key = std::pair<const void*, ObjectKind>;

// UI thread only, like the model itself.
std::map<Key, Entry>& cache() {
  static std::map<Key, Entry> entries;
  return entries;
}

}  // namespace

IUnknown* CachedObject(const void* node, ObjectKind kind) {
  auto it = cache().find({node, kind});
  if (it == cache().end()) return nullptr;
  // A new node can be born at a dead one's address, so an entry whose life has expired must not
  // answer for it.
  if (it->second.life.expired()) return nullptr;
  return it->second.object;
}

void RememberObject(const void* node, ObjectKind kind, IUnknown* object, std::weak_ptr<const void> life) {
  cache()[{node, kind}] = Entry{object, std::move(life)};
}

void ForgetObject(const void* node, ObjectKind kind, IUnknown* object) {
  auto it = cache().find({node, kind});
  // A newer object of a node born at the same address keeps its entry.
  if (it != cache().end() && it->second.object == object) cache().erase(it);
}

}  // namespace tw::engine::com
