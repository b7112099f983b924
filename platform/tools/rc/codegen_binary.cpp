// The byte resources of every language as one table (platform/res/internal/binaries.h).
#include <cstdio>
#include <sstream>

#include "codegen.h"

namespace rc {

std::string generate_binary_source(const ResourceSet& set) {
  std::ostringstream o;
  o << "\n#include \"res/internal/binaries.h\"\n\nnamespace {\n";
  std::ostringstream rows;
  std::size_t n = 0;
  for (const auto& [langid, lang] : set.languages) {
    for (const auto& r : lang.binaries) {
      o << "\nconst unsigned char kBinary" << n << "[" << (r.data.empty() ? 1 : r.data.size()) << "] = {";
      for (std::size_t i = 0; i < r.data.size(); ++i) {
        if (i % 24 == 0) o << "\n    ";
        o << static_cast<unsigned>(r.data[i]) << ",";
      }
      if (r.data.empty()) o << "0";
      o << "\n};\n";
      char tag[8];
      std::snprintf(tag, sizeof tag, "0x%04X", langid);
      rows << "    {" << tag << ", " << r.type_id << ", "
           << (r.type_name.empty() ? std::string("nullptr") : cpp_literal(r.type_name)) << ", "
           << name_fields(r.name) << ", kBinary" << n << ", "
           << r.data.size() << "},\n";
      ++n;
    }
  }
  if (n == 0) rows << "    {0, 0, nullptr, 0, nullptr, nullptr, 0},\n";
  o << "\nconst tw::res::BinaryEntry kBinaries[] = {\n"
    << rows.str() << "};\n\nconst tw::res::BinaryModule kBinaryModule = {tw::res::kBinaryFormat, kBinaries, " << n
    << "};\n\n}  // namespace\n\n"
    << "extern \"C\" const tw::res::BinaryModule* tw_resource_binaries() { return &kBinaryModule; }\n";
  return o.str();
}

}  // namespace rc
