#pragma once
// Dialog templates for the dialog tests, made the way the program's are:
// a resource script compiled by the resource compiler, the template's bytes
// taken from the generated source.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "rc_fixture.h"

namespace tw::testing {

// The bytes of generated array `name`, 4-byte aligned storage.
inline std::vector<std::uint32_t> generated_bytes(const std::string& source, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  std::size_t at = source.find(" " + name + "[");
  if (at != std::string::npos) {
    at = source.find('{', at) + 1;
    std::size_t end = source.find("};", at);
    for (std::size_t p = source.find("0x", at); p < end; p = source.find("0x", p + 4))
      bytes.push_back(static_cast<std::uint8_t>(std::strtoul(source.substr(p, 4).c_str(), nullptr, 16)));
  }
  std::vector<std::uint32_t> words((bytes.size() + 3) / 4);
  if (!bytes.empty()) std::memcpy(words.data(), bytes.data(), bytes.size());
  return words;
}

// The dialogs of script (compiled alone, English first), by their order in
// it; prefix names the language's arrays.
class CompiledDialogs {
 public:
  explicit CompiledDialogs(const std::string& script, const std::string& prefix = "kDialog0409_") {
    RcResult r = run_rc({{"d.rc", "LANGUAGE 9, 1\n" + script}}, {"d.rc"});
    EXPECT_EQ(0, r.status) << r.diagnostics;
    for (int i = 0;; ++i) {
      auto words = generated_bytes(r.source, prefix + std::to_string(i));
      if (words.empty()) break;
      m_templates.push_back(std::move(words));
    }
  }
  LPCDLGTEMPLATE get(std::size_t i) const {
    return i < m_templates.size() ? reinterpret_cast<LPCDLGTEMPLATE>(m_templates[i].data()) : nullptr;
  }

 private:
  std::vector<std::vector<std::uint32_t>> m_templates;
};

}  // namespace tw::testing
