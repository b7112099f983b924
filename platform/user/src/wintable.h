#pragma once
// The desktop's table of top-level and message-only windows of every
// process, as stored in the desktop folder ("windows.table"). Pure codec.
//
// The table is a list of records, one per thread that owns such windows.
// Each record holds its windows in the thread's Z order (top first) and a
// stamp: the record raised most recently has the highest stamp, and the
// desktop's Z order lists records by falling stamp (windows with
// WS_EX_TOPMOST above all others). Only the owning thread writes its record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/src/desktop_files.h"

namespace tw::user::wintable {

struct Prop {
  std::string name;  // as SetPropA keeps it ("#123" for an integer atom)
  std::uint64_t value = 0;
  bool operator==(const Prop&) const = default;
};

struct Window {
  DWORD hwnd = 0;
  DWORD owner = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  bool message_only = false;  // a child of HWND_MESSAGE: found by FindWindowEx(HWND_MESSAGE) only
  std::string cls;
  std::string text;
  std::vector<Prop> props;  // in the order set
  bool operator==(const Window&) const = default;
};

struct Record {
  desktop::Process process;
  DWORD thread = 0;
  std::uint64_t stamp = 0;
  std::vector<Window> windows;
};

struct Table {
  std::vector<Record> records;
};

constexpr std::string_view kFileName = "windows.table";

std::string encode(const Table& t);
// nullopt when the bytes are not a table; "" is an empty table.
std::optional<Table> decode(std::string_view bytes);

}  // namespace tw::user::wintable
