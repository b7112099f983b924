/*
 * Implements BSTR strings over malloc and free. Allocation goes through alloc_bytes, while the
 * length and free functions step back from the character pointer to the prefix, so they accept
 * only null or a pointer these allocators returned.
 */
#include <cstdlib>
#include <cstring>

#include <oleauto.h>

// Memory of a BSTR: [DWORD byte length][characters][two NUL bytes]. The
// returned pointer addresses the characters.
namespace {

constexpr std::size_t kPrefix = sizeof(DWORD);
// Leaves room for the prefix and terminator without wrapping a 32-bit size_t.
constexpr std::size_t kMaxBytes = 0x7FFFFFF0u;

BSTR alloc_bytes(const void* data, std::size_t bytes) {
  if (bytes > kMaxBytes) return nullptr;
  auto* block = static_cast<BYTE*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  DWORD length = static_cast<DWORD>(bytes);
  std::memcpy(block, &length, kPrefix);
  BYTE* chars = block + kPrefix;
  if (data)
    std::memcpy(chars, data, bytes);
  else
    std::memset(chars, 0, bytes);
  // Written bytewise because the length may be odd: 3 bytes of data put the terminator at offsets
  // 3 and 4.
  chars[bytes] = 0;
  chars[bytes + 1] = 0;
  return reinterpret_cast<BSTR>(chars);
}

BYTE* block_of(BSTR bstr) { return reinterpret_cast<BYTE*>(bstr) - kPrefix; }

std::size_t length_of(const OLECHAR* text) {
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return alloc_bytes(text, length_of(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  // Tested before multiplying, since with a 32-bit size_t a len of 0x80000001 would double to 2.
  if (len > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return alloc_bytes(text, std::size_t(len) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(LPCSTR text, UINT len) { return alloc_bytes(text, len); }

INT SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT len) {
  if (!bstr) return FALSE;
  // Copy first: text may point into the old string.
  BSTR fresh = SysAllocStringLen(text, len);
  if (!fresh) return FALSE;
  SysFreeString(*bstr);
  *bstr = fresh;
  return TRUE;
}

INT SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!bstr) return FALSE;
  // Handled here because length_of would dereference the null.
  if (!text) {
    SysFreeString(*bstr);
    *bstr = nullptr;
    return TRUE;
  }
  return SysReAllocStringLen(bstr, text, static_cast<UINT>(length_of(text)));
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(block_of(bstr));
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  DWORD length;
  std::memcpy(&length, block_of(bstr), kPrefix);
  return length;
}

// Counts embedded NULs and rounds down: 3 bytes give 1 character.
UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(OLECHAR); }
