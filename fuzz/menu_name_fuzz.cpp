// Any bytes as a menu item's text, cut to the name the Mouse Gesture page
// shows, under code page 1252 and 932: the name begins the text; when it is
// shorter the text goes on with a '(' there; a text without '(' is its own
// name; in 1252, which has no double-byte characters, no '(' follows the cut.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/GestureText.h"
#include "platform/testing/base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  for (UINT cp : {1252u, 932u}) {
    tw::testing::ScopedCodePage page(cp);
    const std::string name(CutMenuItemName(text.c_str()));
    if (text.compare(0, name.size(), name) != 0) std::abort();
    if (name.size() < text.size()) {
      if (text[name.size()] != '(') std::abort();
      if (cp == 1252 && text.find('(', name.size() + 1) != std::string::npos) std::abort();
    } else if (text.find('(') != std::string::npos && cp == 1252) {
      std::abort();
    }
    if (text.find('(') == std::string::npos && name != text) std::abort();
  }
  return 0;
}
