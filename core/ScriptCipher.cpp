#include "core/ScriptCipher.h"

#include <wincrypt.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <random>
#include <string>
#include <string_view>

namespace {

// Five tables of sixteen distinct characters: the 52 letters and the 28
// punctuation marks that are neither a sign, a quote nor a digit.
constexpr std::array<std::string_view, 5> kTables = {
    "ABCDEFGHIJKLMNOP",
    "QRSTUVWXYZabcdef",
    "ghijklmnopqrstuv",
    "wxyz!#$%&()*,./:",
    ";<=>?@[\\]^_`{|}~",
};

constexpr bool TablesAreSound() {
  std::array<bool, 128> seen{};
  for (const std::string_view table : kTables) {
    if (table.size() != 16) return false;
    for (const char c : table) {
      const auto u = static_cast<unsigned char>(c);
      if (u <= ' ' || u >= 127 || seen[u]) return false;
      if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '"' || c == '\'') return false;
      seen[u] = true;
    }
  }
  return true;
}
static_assert(TablesAreSound(), "80 distinct printable characters, no digit, sign or quote");

int Position(char c) {
  for (const std::string_view table : kTables) {
    const size_t at = table.find(c);
    if (at != std::string_view::npos) return static_cast<int>(at);
  }
  return -1;
}

}  // namespace

CString CipherEncodeText(const CString& bytes) {
  std::string value(bytes.GetString(), static_cast<size_t>(bytes.GetLength()));
  const unsigned char mask = static_cast<unsigned char>(value.size() & 0xFF);
  std::string text;
  text.reserve(value.size() * 2);
  std::minstd_rand random(static_cast<unsigned>(std::time(nullptr)));
  std::uniform_int_distribution<size_t> pick(0, kTables.size() - 1);
  for (auto it = value.rbegin(); it != value.rend(); ++it) {
    const unsigned char b = static_cast<unsigned char>(*it) ^ mask;
    text += kTables[pick(random)][b & 15];
    text += kTables[pick(random)][b >> 4];
  }
  return CString(std::string_view(text));
}

BOOL CipherDecodeText(const CString& text, CString* bytes) {
  bytes->Empty();
  const std::string_view in(text.GetString(), static_cast<size_t>(text.GetLength()));
  if (in.size() % 2 != 0) return FALSE;
  const size_t n = in.size() / 2;
  const unsigned char mask = static_cast<unsigned char>(n & 0xFF);
  std::string value(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    const int low = Position(in[2 * i]);
    const int high = Position(in[2 * i + 1]);
    if (low < 0 || high < 0) return FALSE;
    value[n - 1 - i] = static_cast<char>(static_cast<unsigned char>(low | (high << 4)) ^ mask);
  }
  *bytes = CString(std::string_view(value));
  return TRUE;
}

CString ScriptCipherEncode(const CString& plain) {
  DATA_BLOB in{static_cast<DWORD>(plain.GetLength()),
               reinterpret_cast<BYTE*>(const_cast<char*>(plain.GetString()))};
  DATA_BLOB sealed{};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed))
    return CString();
  const CString bytes(reinterpret_cast<const char*>(sealed.pbData), static_cast<int>(sealed.cbData));
  LocalFree(sealed.pbData);
  return CipherEncodeText(bytes);
}

BOOL ScriptCipherDecode(const CString& stored, CString* plain) {
  plain->Empty();
  CString bytes;
  if (!CipherDecodeText(stored, &bytes) || bytes.IsEmpty()) return FALSE;
  DATA_BLOB in{static_cast<DWORD>(bytes.GetLength()),
               reinterpret_cast<BYTE*>(const_cast<char*>(bytes.GetString()))};
  DATA_BLOB opened{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &opened)) return FALSE;
  *plain = CString(reinterpret_cast<const char*>(opened.pbData), static_cast<int>(opened.cbData));
  std::fill_n(opened.pbData, opened.cbData, BYTE{0});
  LocalFree(opened.pbData);
  return TRUE;
}
