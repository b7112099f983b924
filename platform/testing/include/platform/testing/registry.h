#pragma once
// Test driver of the registry: a private registry file per test, the user's
// rights, and values seeded or read past every access rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wintypes.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

// For its lifetime the registry is a fresh, empty file in a temporary folder
// and the user is an ordinary user. The previous file and rights come back
// at the end.
class ScopedRegistry {
 public:
  ScopedRegistry();
  ~ScopedRegistry();
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

  // Administrators may write below HKEY_LOCAL_MACHINE.
  void SetAdmin(bool admin);

  // key: "HKEY_CURRENT_USER\Software\X" (also HKCU, HKLM, HKCR); creates the
  // key. HKCR writes to the user's classes, as the platform's merged view.
  void SetString(std::string_view key, std::string_view name, std::string_view value);  // with its NUL
  void SetDword(std::string_view key, std::string_view name, DWORD value);
  void SetRaw(std::string_view key, std::string_view name, DWORD type, std::string_view bytes);
  void CreateKey(std::string_view key);

  // A string value without the NUL it was stored with; nullopt when missing.
  std::optional<std::string> GetString(std::string_view key, std::string_view name) const;
  std::optional<DWORD> GetDword(std::string_view key, std::string_view name) const;
  bool KeyExists(std::string_view key) const;

  // The file as it is on disk now, and its path.
  std::string FileText() const;
  const std::string& FilePath() const { return m_file; }
  // Forgets what is in memory, so the next call reads the file: shows what
  // a later process would see.
  void Reload();

 private:
  std::string m_folder;
  std::string m_file;
  std::string m_previous_file;
  bool m_previous_admin;
};

// Reads registry file text and writes it back in the store's own form (what
// could not be read is dropped). For fuzzing and format tests.
std::string ReformatRegistryFile(std::string_view text);

}  // namespace tw::testing
