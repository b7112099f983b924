// CryptProtectData / CryptUnprotectData: what the program relies on. A
// sealed blob opens for the same user and entropy only, seals of one value
// differ, the outputs are the caller's to LocalFree, and the user's key file
// is made private on first use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include <wincrypt.h>
#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/protect.h"

namespace {

// The tests seal and open values through Seal and Open, which wrap the two calls so that a test
// deals in std::string alone. Blob lends a string's bytes to a DATA_BLOB without copying, so the
// string must outlive the call and stay unchanged; Take goes the other way, copying an output and
// freeing it. The key comes from a file of the user, and the last test puts ScopedProtectKey in
// front of the calls to choose that file and so play different users.
DATA_BLOB Blob(std::string& bytes) {
  return DATA_BLOB{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
}

// Copies by length, so NUL bytes survive, then frees the memory; LocalFree returns NULL on
// success. Clearing the blob keeps the freed pointer from being used again.
std::string Take(DATA_BLOB& out) {
  std::string bytes(reinterpret_cast<const char*>(out.pbData), out.cbData);
  EXPECT_EQ(nullptr, LocalFree(out.pbData));
  out = DATA_BLOB{};
  return bytes;
}

// The sealed bytes, "" when the call fails.
std::string Seal(std::string plain, std::string entropy = "", LPCWSTR description = nullptr) {
  // Both strings are parameters by value because Blob needs them writable, and they live until the
  // call is over.
  DATA_BLOB in = Blob(plain), extra = Blob(entropy), out{};
  // Empty entropy is passed as no blob at all rather than as one of length zero.
  if (!CryptProtectData(&in, description, entropy.empty() ? nullptr : &extra, nullptr, nullptr,
                        CRYPTPROTECT_UI_FORBIDDEN, &out))
    return "";
  return Take(out);
}

// The opened bytes; false when the call fails (error in *error).
bool Open(std::string sealed, std::string* plain, std::string entropy = "", DWORD* error = nullptr,
          std::u16string* description = nullptr) {
  DATA_BLOB in = Blob(sealed), extra = Blob(entropy);
  // If the call fails, these values must still be there, and Take is not reached, so the borrowed
  // pointer is never freed.
  DATA_BLOB out{1234, reinterpret_cast<BYTE*>(&in)};  // sentinels
  LPWSTR text = nullptr;
  SetLastError(0xDEAD);
  const BOOL ok = CryptUnprotectData(&in, description ? &text : nullptr, entropy.empty() ? nullptr : &extra,
                                     nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
  // Read straight after the call, before anything else can change the last error.
  if (error) *error = GetLastError();
  if (!ok) {
    EXPECT_EQ(1234u, out.cbData) << "a failure leaves the output alone";
    return false;
  }
  *plain = Take(out);
  if (description) {
    *description = text;
    // The description is an allocation of its own, freed apart from the data.
    EXPECT_EQ(nullptr, LocalFree(text));
  }
  return true;
}

// A sealed empty value is not empty itself, so "" from Seal can only mean failure.
TEST(DataProtection, RoundTripsAnyBytesAndSealsDifferently) {
  const struct {
    const char* name;
    std::string plain;
  } cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"NUL and high bytes", std::string("\0\x80\xff\x81\x40", 5)},
      {"64 KiB", std::string(65536, '\xa5')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string a = Seal(c.plain), b = Seal(c.plain);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b) << "each seal has a nonce of its own";
    // Only values longer than four bytes are searched for: an empty string is found everywhere,
    // and a single byte may turn up in the sealed data by chance.
    EXPECT_EQ(std::string::npos, c.plain.size() > 4 ? a.find(c.plain) : std::string::npos) << "the data shows";
    std::string plain;
    ASSERT_TRUE(Open(a, &plain));
    EXPECT_EQ(c.plain, plain);
    ASSERT_TRUE(Open(b, &plain));
    EXPECT_EQ(c.plain, plain);
  }
}

TEST(DataProtection, TheDescriptionAndEntropyTravelWithTheBlob) {
  const std::string sealed = Seal("secret", "salt", u"Passwort \u00e9");
  std::string plain;
  std::u16string description;
  // Opening with the right entropy comes first, so the two failures below can only be due to the
  // entropy.
  ASSERT_TRUE(Open(sealed, &plain, "salt", nullptr, &description));
  EXPECT_EQ("secret", plain);
  EXPECT_EQ(u"Passwort \u00e9", description);
  DWORD error = 0;
  EXPECT_FALSE(Open(sealed, &plain, "", &error)) << "entropy missing";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), error);
  // Differs from "salt" in case alone; entropy is compared as bytes, not as a name.
  EXPECT_FALSE(Open(sealed, &plain, "SALT", &error)) << "other entropy";
}

TEST(DataProtection, AnyOtherBytesAreRefused) {
  const std::string sealed = Seal("the value");
  // Stops here if sealing failed, since size() - 1 and the offsets below need a blob that is not
  // empty.
  ASSERT_FALSE(sealed.empty());
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"cut to the header", sealed.substr(0, 17)},
      {"cut by one", sealed.substr(0, sealed.size() - 1)},
      {"one more byte", sealed + "x"},
      {"text", "not sealed at all, but long enough to pass for a blob"},
  };
  for (size_t at : {size_t{0}, size_t{4}, size_t{8}, sealed.size() / 2, sealed.size() - 1}) {
    std::string flipped = sealed;
    // XOR with 1 changes the byte whatever its value, so each copy differs from the sealed bytes
    // in exactly one bit.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
    cases.emplace_back("a bit flipped at " + std::to_string(at), flipped);
  }
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string plain = "untouched";
    DWORD error = 0;
    EXPECT_FALSE(Open(bytes, &plain, "", &error));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), error);
    // Open assigns its result only on success, so the earlier text must remain.
    EXPECT_EQ("untouched", plain);
  }
}

// A missing input is refused by both calls, and a missing output by the sealing one.
TEST(DataProtection, MissingArgumentsAreInvalid) {
  std::string plain = "x";
  DATA_BLOB in = Blob(plain), out{};
  SetLastError(0);
  EXPECT_FALSE(CryptProtectData(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &out));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
  EXPECT_FALSE(CryptUnprotectData(nullptr, nullptr, nullptr, nullptr, nullptr, 0, &out));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST(DataProtection, TheKeyFileIsMadePrivateOnFirstUseAndOnlyItsUserOpens) {
  tw::testing::TempFolder folder;
  std::string sealed;
  {
    // Neither the folders nor the key exist yet; the first Seal has to create them.
    tw::testing::ScopedProtectKey mine(folder.linux_of("data/tarnwick-platform/protect.key"));
    sealed = Seal("password");
    ASSERT_FALSE(sealed.empty());
    struct stat st{};
    ASSERT_EQ(0, ::stat(folder.linux_of("data/tarnwick-platform/protect.key").c_str(), &st));
    // The mask drops the file type and leaves the permission bits: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_EQ(32, st.st_size);
    ASSERT_EQ(0, ::stat(folder.linux_of("data/tarnwick-platform").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
  }
  {
    // A later process of the same user reads the same key.
    tw::testing::ScopedProtectKey again(folder.linux_of("data/tarnwick-platform/protect.key"));
    std::string plain;
    // The blob was sealed in the scope before, so it opens only if the key was kept in the file
    // and not made anew.
    ASSERT_TRUE(Open(sealed, &plain));
    EXPECT_EQ("password", plain);
  }
  {
    // Nothing has been written at this path, so the key that sealed the blob cannot come from
    // here.
    tw::testing::ScopedProtectKey other(folder.linux_of("other.key"));
    std::string plain;
    DWORD error = 0;
    EXPECT_FALSE(Open(sealed, &plain, "", &error)) << "another user's key";
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), error);
  }
  {
    // A key file that is not a key is left alone, and nothing is sealed.
    folder.write("short.key", "0123");
    tw::testing::ScopedProtectKey broken(folder.linux_of("short.key"));
    // The file holds four bytes where a key has 32. Sealing fails, and the read below shows that
    // no new key replaced them.
    EXPECT_EQ("", Seal("x"));
    EXPECT_EQ("0123", folder.read("short.key"));
  }
}

}  // namespace
