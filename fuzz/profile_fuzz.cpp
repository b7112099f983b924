// Reads any bytes as a private-profile file, answers every lookup and
// listing, changes a few keys and writes it back: the written text reads back
// to itself, and a lookup finds what a set stored.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/file/internal/profile_text.h"

using tw::detail::ProfileText;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  ProfileText text;
  text.parse(std::string_view(reinterpret_cast<const char*>(data), size));

  int lookups = 0;
  for (const std::string& section : text.section_names()) {
    if (++lookups > 64) break;
    auto keys = text.key_names(section);
    Check(keys.has_value());
    text.section_lines(section);
    for (const std::string& key : *keys) {
      if (++lookups > 256) break;
      Check(text.value(section, key) != nullptr);
    }
  }

  std::string once = text.serialize();
  ProfileText again;
  again.parse(once);
  Check(again.serialize() == once);

  // Plain names and values (no line breaks, no '=' or ']', not blank) read
  // back as set.
  again.set("Fuzz Section", "Key", "value 1");
  const std::string* value = again.value(" fuzz section ", "KEY");
  Check(value && *value == "value 1");
  auto names = again.section_names();
  if (!names.empty()) again.remove_section(names.front());
  std::string changed = again.serialize();
  ProfileText third;
  third.parse(changed);
  Check(third.serialize() == changed);
  return 0;
}
