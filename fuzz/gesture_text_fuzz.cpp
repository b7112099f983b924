// Any bytes as a gesture text of the Mouse Gesture page, read with the
// English and with the Japanese tokens: each direction read takes one
// two-byte piece, the directions written out and read again are the same,
// and written text is exactly two bytes a direction. The same bytes, two
// bits a direction, also go the other way round.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GestureText.h"

namespace {

const CGestureTokens kTokenSets[] = {
    CGestureTokens{{"L ", "U ", "R ", "D "}},
    CGestureTokens{{"\x81\xa9", "\x81\xaa", "\x81\xa8", "\x81\xab"}},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  // The text ends at a NUL as the page's field would end it.
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  for (const CGestureTokens& tokens : kTokenSets) {
    CGestureStroke directions;
    ParseGesture(text.c_str(), tokens, directions);
    if (directions.size() > text.size() / 2 + 1) std::abort();
    for (GestureDirection direction : directions)
      if (direction < GESTURE_LEFT || direction > GESTURE_DOWN) std::abort();
    const CString strWritten = FormatGesture(directions, tokens);
    if (static_cast<std::size_t>(strWritten.GetLength()) != 2 * directions.size()) std::abort();
    CGestureStroke back;
    ParseGesture(strWritten, tokens, back);
    if (back != directions) std::abort();
    // A text made only of tokens reads back whole.
    CGestureStroke stroke;
    for (std::size_t i = 0; i < size && i < 256; ++i) stroke.push_back(static_cast<GestureDirection>(data[i] & 3));
    ParseGesture(FormatGesture(stroke, tokens), tokens, back);
    if (back != stroke) std::abort();
  }
  return 0;
}
