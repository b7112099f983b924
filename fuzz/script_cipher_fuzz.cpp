// Reads any bytes as a stored cipher value: it decodes or gives FALSE with an
// empty value, never more. Bytes that read as scramble text come back as
// written after a scramble of their own, and any bytes as a plain value come
// back whole from their stored form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ScriptCipher.h"
#include "platform/testing/protect.h"

namespace {

std::string Bytes(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString input(reinterpret_cast<const char*>(data), static_cast<int>(size));
  CString plain = "sentinel";
  if (!ScriptCipherDecode(input, &plain) && !plain.IsEmpty()) std::abort();

  CString bytes;
  if (CipherDecodeText(input, &bytes)) {
    if (static_cast<size_t>(bytes.GetLength()) * 2 != size) std::abort();
    CString again;
    if (!CipherDecodeText(CipherEncodeText(bytes), &again) || Bytes(again) != Bytes(bytes)) std::abort();
  } else if (!bytes.IsEmpty()) {
    std::abort();
  }

  if (size <= 4096) {
    CString back;
    if (!ScriptCipherDecode(ScriptCipherEncode(input), &back) || Bytes(back) != Bytes(input)) std::abort();
  }
  return 0;
}
