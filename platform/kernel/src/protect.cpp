// CryptProtectData / CryptUnprotectData over a per-user key file and
// AES-256-GCM (libcrypto).
#include <dpapi.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <winerror.h>
#include <winbase.h>
#include <winmem.h>

#include "base/internal/environment.h"
#include "base/internal/fixme.h"
#include "file/internal/paths.h"
#include "kernel/internal/protect_key.h"

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr char kMagic[4] = {'T', 'W', 'D', 'P'};
constexpr unsigned char kVersion = 1;
// This is 4 + 1 + 12 = 17 bytes: magic, version, nonce. The header travels unencrypted at the
// front of each blob but is authenticated, so changing its layout makes blobs already stored
// unreadable.
constexpr size_t kHeaderSize = sizeof kMagic + 1 + kNonceSize;

using Key = std::array<unsigned char, kKeySize>;

// The process's one key and where it comes from; lock guards the other fields. Once key is filled,
// user_key no longer looks at the file or the environment until set_protect_key_file empties it.
struct KeyState {
  std::mutex lock;
  bool file_set = false;
  std::string file;  // with file_set: "" for memory
  std::optional<Key> key;
};

// Being a function-local static, the state is built on first call, so it is ready even for callers
// that run during static initialization.
KeyState& state() {
  static KeyState s;
  return s;
}

// An empty variable counts as unset, so it cannot select the memory key by accident.
std::string default_key_file() {
  if (const char* v = std::getenv("TWPLATFORM_PROTECT_KEY"); v && *v) return v;
  return tw::detail::layer_data_folder() + "/protect.key";
}

// Makes the folders above file, each new one private to the user.
bool make_parents(const std::string& file) {
  // The search starts at 1 to skip a leading slash, and the part after the last slash is left
  // alone: "/a/b/k" makes "/a" and then "/a/b".
  for (size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1)) {
    const std::string folder = file.substr(0, at);
    // EEXIST is the usual case, and also covers another process making the same folder at this
    // moment.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// 0: read; ENOENT: no file; another errno, or EINVAL for a file that is not
// a key.
int read_key(const std::string& file, Key& key) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // The one byte beyond the key size exposes a file that is too long: it gives 33 bytes, which
  // fails the length test below, instead of passing as a truncated key.
  unsigned char bytes[kKeySize + 1];
  size_t got = 0;
  int error = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::read(fd, bytes + got, sizeof bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (error) return error;
  if (got != kKeySize) return EINVAL;
  std::memcpy(key.data(), bytes, kKeySize);
  return 0;
}

// Makes the key file. Two processes may race: the key is written whole to a
// file of its own and linked into place, so whoever links first wins and the
// other reads that key.
int make_key(const std::string& file, Key& key) {
  // The caller holds the state's lock, so two threads here cannot collide on the temporary name,
  // which differs only by process id.
  if (!make_parents(file)) return errno;
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return EIO;
  const std::string temporary = file + "." + std::to_string(::getpid()) + ".new";
  ::unlink(temporary.c_str());  // left by an earlier process of this id that ended midway
  // O_EXCL insists on a new file, and mode 0600 applies from its creation, so the key is never
  // readable by other users, even briefly.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  size_t done = 0;
  int error = 0;
  while (done < key.size()) {
    const ssize_t n = ::write(fd, key.data() + done, key.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes is turned into EIO, since retrying it could loop forever.
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The bytes are flushed before the link below gives them their final name, so that name is not
  // published ahead of its contents.
  if (!error && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  // Unlike a rename, link fails with EEXIST when the name is taken, so a key that another process
  // has already used to seal data is not replaced.
  if (!error && ::link(temporary.c_str(), file.c_str()) != 0) error = errno;
  ::unlink(temporary.c_str());
  // The loser's random key is overwritten here by the winner's, so both processes seal with the
  // same one.
  if (error == EEXIST) return read_key(file, key);
  return error;
}

// The user's key, read or made on first use; nullopt with the last error set.
std::optional<Key> user_key() {
  // The lock is held through reading and making the file, so threads that arrive together on first
  // use all get one key.
  KeyState& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.key) return s.key;
  Key key{};
  // A file set to "" means a key that is never written to disk.
  if (s.file_set && s.file.empty()) {
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return std::nullopt;
    }
    s.key = key;
    return s.key;
  }
  const std::string file = s.file_set ? s.file : default_key_file();
  int error = read_key(file, key);
  // Only a missing file leads to a new key. An unreadable or wrong-sized one is reported instead,
  // because replacing it would lose whatever was sealed with it.
  if (error == ENOENT) error = make_key(file, key);
  if (error == EINVAL) {
    SetLastError(ERROR_INVALID_DATA);
    return std::nullopt;
  }
  if (error) {
    tw::detail::set_error_from_errno(error);
    return std::nullopt;
  }
  s.key = key;
  return s.key;
}

// A null blob and an empty one give the same empty view, so sealing with no entropy and with
// zero-length entropy is equivalent.
std::string_view bytes_of(const DATA_BLOB* blob) {
  if (!blob || !blob->pbData || blob->cbData == 0) return {};
  return {reinterpret_cast<const char*>(blob->pbData), blob->cbData};
}

// True when the call asks for something not provided here, which the callers report as
// ERROR_CALL_NOT_IMPLEMENTED. A prompt structure matters only if it has the asks bit set and
// CRYPTPROTECT_UI_FORBIDDEN is absent.
bool gap(const char* call, DWORD flags, const CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD asks) {
  if (flags & CRYPTPROTECT_LOCAL_MACHINE) {
    tw::detail::fixme(std::string(call) + " CRYPTPROTECT_LOCAL_MACHINE");
    return true;
  }
  if (prompt && (prompt->dwPromptFlags & asks) && !(flags & CRYPTPROTECT_UI_FORBIDDEN)) {
    tw::detail::fixme(std::string(call) + " prompt");
    return true;
  }
  return false;
}

// The additional data: the header and the entropy.
bool seal(const Key& key, const unsigned char* header, std::string_view entropy, std::string_view plain,
          std::vector<unsigned char>& out) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  const unsigned char* nonce = header + sizeof kMagic + 1;
  int n = 0;
  // The cipher is chosen first, then the nonce length, and only then are key and nonce loaded. A
  // null output buffer marks the header as authenticated but not encrypted.
  bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, key.data(), nonce) == 1 &&
            EVP_EncryptUpdate(ctx, nullptr, &n, header, kHeaderSize) == 1;
  if (ok && !entropy.empty())
    ok = EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(entropy.data()),
                           static_cast<int>(entropy.size())) == 1;
  // CryptProtectData passes a header that points into out itself, so the resize may leave header
  // and nonce dangling. They must not be used below this point.
  const size_t start = out.size();
  out.resize(start + plain.size() + kTagSize);
  int written = 0;
  if (ok && !plain.empty())
    ok = EVP_EncryptUpdate(ctx, out.data() + start, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                           static_cast<int>(plain.size())) == 1;
  int last = 0;
  // GCM does not pad, so the ciphertext is as long as the text and the tag follows it directly.
  // For 5 data bytes without a description the text is 4 + 5 = 9 bytes and the blob 17 + 9 + 16 =
  // 42.
  ok = ok && EVP_EncryptFinal_ex(ctx, out.data() + start + written, &last) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out.data() + start + plain.size()) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// Undoes seal, and must feed header and entropy in the same order or the tag will not match. The
// size test rejects anything under 17 + 16 = 33 bytes, which keeps the length subtraction below
// from wrapping.
bool open_sealed(const Key& key, std::string_view blob, std::string_view entropy, std::string& plain) {
  if (blob.size() < kHeaderSize + kTagSize || std::memcmp(blob.data(), kMagic, sizeof kMagic) != 0 ||
      static_cast<unsigned char>(blob[sizeof kMagic]) != kVersion)
    return false;
  const auto* header = reinterpret_cast<const unsigned char*>(blob.data());
  const size_t length = blob.size() - kHeaderSize - kTagSize;
  const auto* cipher = header + kHeaderSize;
  unsigned char tag[kTagSize];
  std::memcpy(tag, cipher + length, kTagSize);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int n = 0;
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx, nullptr, nullptr, key.data(), header + sizeof kMagic + 1) == 1 &&
            EVP_DecryptUpdate(ctx, nullptr, &n, header, kHeaderSize) == 1;
  if (ok && !entropy.empty())
    ok = EVP_DecryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(entropy.data()),
                           static_cast<int>(entropy.size())) == 1;
  plain.assign(length, '\0');
  int written = 0;
  if (ok && length)
    ok = EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &written, cipher,
                           static_cast<int>(length)) == 1;
  int last = 0;
  // The tag is compared only in the final call; until then the decrypted bytes are unverified,
  // which is why a failure empties plain. A wrong key, different entropy and altered bytes all end
  // here.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
       EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) plain.clear();
  return ok;
}

// Asks for at least one byte, so null means only that the allocation failed and never that the
// data was empty. The caller releases it with LocalFree.
BYTE* local_copy(const void* bytes, size_t size) {
  auto* out = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, size ? size : 1));
  if (out && size) std::memcpy(out, bytes, size);
  return out;
}

// Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00.
// CryptUnprotectData reads it back the same way.
void put_u32(std::string& to, uint32_t v) {
  for (int i = 0; i < 4; ++i) to += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

namespace tw::kernel {

// Dropping the cached key makes the next protect or unprotect call load from the new place. Blobs
// sealed under the earlier key then open only if the new file holds that same key.
void set_protect_key_file(ProtectKey, const std::string& file) {
  KeyState& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  s.file_set = true;
  s.file = file;
  s.key.reset();
}

// While no file has been set this returns "" with *set false; the default path is not reported.
// With *set true, "" stands for the memory key.
std::string protect_key_file(ProtectKey, bool* set) {
  KeyState& s = state();
  std::lock_guard<std::mutex> hold(s.lock);
  if (set) *set = s.file_set;
  return s.file;
}

// Each call leads to a fresh random key on next use, so data sealed before it, or by another
// process, no longer opens.
bool use_memory_protect_key() {
  set_protect_key_file(ProtectKey{}, "");
  return true;
}

}  // namespace tw::kernel

BOOL CryptProtectData(DATA_BLOB* pDataIn, LPCWSTR szDataDescr, DATA_BLOB* pOptionalEntropy, PVOID,
                      CRYPTPROTECT_PROMPTSTRUCT* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut) {
  if (!pDataIn || !pDataOut || (pDataIn->cbData && !pDataIn->pbData) || pDataIn->cbData > 0x7FFFFF00u) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (gap("CryptProtectData", dwFlags, pPromptStruct, CRYPTPROTECT_PROMPT_ON_PROTECT)) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  const std::optional<Key> key = user_key();
  if (!key) return FALSE;
  // The sealed text: the description's length in characters, the
  // description, then the data.
  std::string plain;
  // The count excludes the terminator. A null description and an empty one both store 0, so
  // unprotecting gives an empty string for either.
  uint32_t chars = 0;
  if (szDataDescr)
    while (szDataDescr[chars]) ++chars;
  put_u32(plain, chars);
  plain.append(reinterpret_cast<const char*>(szDataDescr ? szDataDescr : u""), chars * sizeof(WCHAR));
  plain.append(bytes_of(pDataIn));
  std::vector<unsigned char> blob(kHeaderSize);
  std::memcpy(blob.data(), kMagic, sizeof kMagic);
  blob[sizeof kMagic] = kVersion;
  // A new random nonce per call is essential, because GCM loses its protection when one key and
  // nonce pair seals two texts. It must be in place before seal reads the header.
  if (RAND_bytes(blob.data() + sizeof kMagic + 1, kNonceSize) != 1 ||
      !seal(*key, blob.data(), bytes_of(pOptionalEntropy), plain, blob)) {
    OPENSSL_cleanse(plain.data(), plain.size());
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // OPENSSL_cleanse overwrites the text in a way the compiler does not drop as a dead store. Here
  // and on the failure path it runs before the string's memory is released.
  OPENSSL_cleanse(plain.data(), plain.size());
  BYTE* out = local_copy(blob.data(), blob.size());
  if (!out) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  pDataOut->pbData = out;
  pDataOut->cbData = static_cast<DWORD>(blob.size());
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL CryptUnprotectData(DATA_BLOB* pDataIn, LPWSTR* ppszDataDescr, DATA_BLOB* pOptionalEntropy, PVOID,
                        CRYPTPROTECT_PROMPTSTRUCT* pPromptStruct, DWORD dwFlags, DATA_BLOB* pDataOut) {
  if (!pDataIn || !pDataOut || (pDataIn->cbData && !pDataIn->pbData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (gap("CryptUnprotectData", dwFlags, pPromptStruct, CRYPTPROTECT_PROMPT_ON_UNPROTECT)) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  const std::optional<Key> key = user_key();
  if (!key) return FALSE;
  std::string plain;
  // Every successfully opened text must at least hold the 4-byte description count; the size test
  // also lets the code below subtract 4 without wrapping.
  if (!open_sealed(*key, bytes_of(pDataIn), bytes_of(pOptionalEntropy), plain) || plain.size() < 4) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  uint32_t chars = 0;
  for (int i = 0; i < 4; ++i) chars |= static_cast<uint32_t>(static_cast<unsigned char>(plain[i])) << (8 * i);
  const size_t descr_bytes = static_cast<size_t>(chars) * sizeof(WCHAR);
  // The stored count is checked against the bytes present before it is used. A count of 2 takes 4
  // bytes, so the data then starts at offset 8.
  if (descr_bytes > plain.size() - 4) {
    OPENSSL_cleanse(plain.data(), plain.size());
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  LPWSTR descr = nullptr;
  if (ppszDataDescr) {
    // One extra character leaves room for the terminator, which the sealed text does not contain.
    descr = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, descr_bytes + sizeof(WCHAR)));
    if (descr) {
      std::memcpy(descr, plain.data() + 4, descr_bytes);
      descr[chars] = 0;
    }
  }
  BYTE* out = local_copy(plain.data() + 4 + descr_bytes, plain.size() - 4 - descr_bytes);
  const DWORD size = static_cast<DWORD>(plain.size() - 4 - descr_bytes);
  OPENSSL_cleanse(plain.data(), plain.size());
  // Both allocations are judged together so that when one fails the other is freed. The caller's
  // pointers are written only after this, so a failed call leaves them untouched.
  if (!out || (ppszDataDescr && !descr)) {
    if (out) LocalFree(out);
    if (descr) LocalFree(descr);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  if (ppszDataDescr) *ppszDataDescr = descr;
  pDataOut->pbData = out;
  pDataOut->cbData = size;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
