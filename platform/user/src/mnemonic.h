#pragma once
// The mnemonic of a control or menu text: the character after a single '&'
// ("&&" is a plain ampersand); 0 when there is none. As written: callers
// fold the case the way their comparison needs.
#include <string>

namespace tw::user {

inline char mnemonic_char(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1];
  }
  return 0;
}

}  // namespace tw::user
