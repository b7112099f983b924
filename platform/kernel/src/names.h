#pragma once
// Names of kernel objects: which ones are valid, which ones mean the same
// object, and the file name each one has in the desktop's kernel folder.
#include <string>

#include <wintypes.h>

namespace tw::kernel {

// A checked name. key is empty for an unnamed object; otherwise it starts
// with "l:" (the user's own namespace: no prefix or "Local\") or "g:"
// ("Global\") followed by the rest of the name, byte for byte.
struct ObjectName {
  std::string key;
  std::string text;  // the name as given, for the test driver's listing
  bool unnamed() const { return key.empty(); }
};

// FALSE with the error (ERROR_BAD_PATHNAME, ERROR_FILENAME_EXCED_RANGE) for
// a name no object can have; NULL and "" are unnamed.
bool parse_name(LPCSTR name, ObjectName* out, DWORD* error);
// The name an Open* call is given: false, with the last error set, when it
// is not a valid name or names nothing (the Open* calls need a name).
bool parse_name_to_open(LPCSTR name, ObjectName* out);

// The file name for a key: only letters, digits, '-', '_' and '.' kept,
// every other byte as "%XX"; very long names end in a hash of the whole key
// so that the file name stays within the file system's limit. Never starts
// with '.', so it cannot meet the folder's own files.
std::string file_name_of(const std::string& key);

}  // namespace tw::kernel
