// Reads any bytes as "Gesture.ini" and matches strokes against what it
// read: no entry without a direction or a command, no more entries than the
// section holds keys, a match is always a command of the list (an exact one
// with complete compare), and the entries written back read back the same.
#include <cstdint>
#include <cstdlib>

#include "core/IniTable.h"
#include "core/MouseGesture.h"

namespace {

bool Same(const CGestureList& a, const CGestureList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].directions != b[i].directions || a[i].command != b[i].command) return false;
  return true;
}

bool HasCommand(const CGestureList& gestures, int command, const CGestureStroke* exact) {
  for (const CGestureEntry& e : gestures)
    if (e.command == command && (!exact || e.directions == *exact)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  CIniTable table;
  if (!table.Load(data, size)) return 0;
  CGestureList gestures;
  gestures.ReadTable(table);
  int nKeys = 0;
  for (int i = 1; i < table.GetSectionCount(); ++i) nKeys += table.GetKeyCount(i);
  if (static_cast<int>(gestures.size()) > nKeys) std::abort();
  for (const CGestureEntry& e : gestures)
    if (e.directions.empty() || e.command == 0) std::abort();
  // Strokes from the input's bytes, two bits a direction, and each entry's
  // own stroke.
  CGestureStroke stroke;
  for (std::size_t i = 0; i < size && i < 64; ++i) {
    stroke.push_back(static_cast<GestureDirection>(data[i] & 3));
    for (BOOL bComplete : {FALSE, TRUE}) {
      const int command = gestures.Match(stroke, bComplete);
      if (command != 0 && !HasCommand(gestures, command, bComplete ? &stroke : nullptr)) std::abort();
    }
  }
  for (const CGestureEntry& e : gestures)
    if (gestures.Match(e.directions, TRUE) == 0) std::abort();
  CIniTable written;
  if (!gestures.WriteTable(written)) std::abort();
  CIniBytes image;
  if (!written.SaveImage(image)) std::abort();
  CIniTable loaded;
  if (!loaded.Load(image.data(), image.size())) std::abort();
  CGestureList back;
  back.ReadTable(loaded);
  if (!Same(gestures, back)) std::abort();
  return 0;
}
