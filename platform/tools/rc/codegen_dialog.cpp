// The generated dialog templates (layout: platform/res/src/module.h).
#include <cstdio>

#include "codegen.h"

namespace rc {
namespace {

std::string tag_of(const CompiledLanguage& lang) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(lang.langid));
  return buf;
}

}  // namespace

void generate_dialogs(std::ostream& o, const CompiledLanguage& lang) {
  const std::string tag = tag_of(lang);
  for (std::size_t d = 0; d < lang.dialogs.size(); ++d) {
    const auto& blob = lang.dialogs[d].blob;
    // Aligned as the platform aligns a template: its items start on DWORDs.
    o << "\n// dialog " << lang.dialogs[d].name.display() << "\nalignas(4) const unsigned char kDialog" << tag << "_"
      << d << "[" << blob.size() << "] = {";
    for (std::size_t i = 0; i < blob.size(); ++i) {
      if (i % 16 == 0) o << "\n    ";
      char buf[8];
      std::snprintf(buf, sizeof buf, "0x%02X,", blob[i]);
      o << buf;
    }
    o << "\n};\n";
  }
  if (lang.dialogs.empty()) return;
  o << "\nconst BlobEntry kDialogs" << tag << "[] = {\n";
  for (std::size_t d = 0; d < lang.dialogs.size(); ++d) {
    const auto& name = lang.dialogs[d].name;
    o << "    {" << (name.text.empty() ? name.id : 0) << ", "
      << (name.text.empty() ? std::string("nullptr") : cpp_literal(name.text)) << ", kDialog" << tag << "_" << d
      << ", sizeof kDialog" << tag << "_" << d << "},\n";
  }
  o << "};\n";
}

std::string dialog_table_fields(const CompiledLanguage& lang) {
  if (lang.dialogs.empty()) return ", nullptr, 0";
  return ", kDialogs" + tag_of(lang) + ", " + std::to_string(lang.dialogs.size());
}

}  // namespace rc
