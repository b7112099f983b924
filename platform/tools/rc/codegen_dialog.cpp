// The generated dialog templates (layout: platform/res/internal/module.h).
#include <cstdio>

#include "codegen.h"

namespace rc {

void generate_dialogs(std::ostream& o, const CompiledLanguage& lang) {
  const std::string tag = language_tag(lang);
  for (std::size_t d = 0; d < lang.dialogs.size(); ++d) {
    const auto& blob = lang.dialogs[d].blob;
    // Aligned as the platform aligns a template: its items start on DWORDs.
    o << "\n// dialog " << lang.dialogs[d].name.display() << "\nalignas(4) const unsigned char kDialog" << tag << "_"
      << d << "[" << blob.size() << "] = {";
    o << byte_rows(blob);
    o << "\n};\n";
  }
  if (lang.dialogs.empty()) return;
  o << "\nconst BlobEntry kDialogs" << tag << "[] = {\n";
  for (std::size_t d = 0; d < lang.dialogs.size(); ++d)
    o << blob_entry(lang.dialogs[d].name, "kDialog" + tag + "_" + std::to_string(d));
  o << "};\n";
}

std::string dialog_table_fields(const CompiledLanguage& lang) {
  if (lang.dialogs.empty()) return ", nullptr, 0";
  return ", kDialogs" + language_tag(lang) + ", " + std::to_string(lang.dialogs.size());
}

}  // namespace rc
