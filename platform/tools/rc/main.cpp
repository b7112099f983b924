// tw_rc: the layer's resource compiler.
//   tw_rc [-I folder]... -o generated.cpp script.rc...
// Compiles the UTF-8 resource scripts together (each one alone through the
// preprocessor, then checked against each other) and writes the tables as a
// C++ source. Diagnostics go to stderr as "file:line: error: ..." or
// "file:line: note: ..."; with any error nothing is written and the exit code
// is 1 (2 for a wrong command line).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "codegen.h"
#include "compile.h"
#include "dialog_names.h"
#include "parser.h"
#include "preprocessor.h"
#include "vkeys.h"

namespace {

// Names a script may use without including anything.
const char* const kPredefined[][2] = {
    {"RC_INVOKED", "1"},
    {"VS_VERSION_INFO", "1"},
    {"VS_FFI_FILEFLAGSMASK", "0x3FL"},
    {"VS_FF_DEBUG", "0x1L"},
    {"VS_FF_PRERELEASE", "0x2L"},
    {"VS_FF_PATCHED", "0x4L"},
    {"VOS__WINDOWS32", "0x4L"},
    {"VOS_NT_WINDOWS32", "0x40004L"},
    {"VFT_UNKNOWN", "0x0L"},
    {"VFT_APP", "0x1L"},
    {"VFT_DLL", "0x2L"},
    {"VFT2_UNKNOWN", "0x0L"},
    {"LANG_NEUTRAL", "0x00"},
    {"LANG_ENGLISH", "0x09"},
    {"LANG_JAPANESE", "0x11"},
    {"SUBLANG_NEUTRAL", "0x00"},
    {"SUBLANG_DEFAULT", "0x01"},
    {"SUBLANG_ENGLISH_US", "0x01"},
};

int usage() {
  std::cerr << "usage: tw_rc [-I folder]... -o generated.cpp script.rc...\n";
  return 2;
}

bool write_atomically(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includes, scripts;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-I" && i + 1 < argc)
      includes.push_back(argv[++i]);
    else if (a.rfind("-I", 0) == 0 && a.size() > 2)
      includes.push_back(a.substr(2));
    else if (a == "-o" && i + 1 < argc)
      output = argv[++i];
    else if (!a.empty() && a[0] == '-')
      return usage();
    else
      scripts.push_back(a);
  }
  if (output.empty() || scripts.empty()) return usage();

  rc::Diagnostics diag;
  rc::ResourceSet set;
  for (const auto& script : scripts) {
    rc::Preprocessor pp(diag, includes);
    for (const auto& [name, value] : kPredefined) pp.predefine(name, value);
    for (std::size_t i = 0; i < rc::kVirtualKeyCount; ++i)
      pp.predefine(rc::kVirtualKeys[i].name, rc::kVirtualKeys[i].value);
    for (std::size_t i = 0; i < rc::kDialogNameCount; ++i)
      pp.predefine(rc::kDialogNames[i].name, rc::kDialogNames[i].value);
    if (!pp.open(script)) continue;
    try {
      rc::Parser(pp, diag, set, script).run();
    } catch (const rc::Fatal&) {
      // Reported; the other scripts are still read for their own faults.
    }
  }
  std::vector<rc::CompiledLanguage> languages;
  if (diag.errors() == 0) languages = rc::compile(set, diag);
  if (diag.errors() > 0) {
    std::cerr << "tw_rc: " << diag.errors() << (diag.errors() == 1 ? " error" : " errors") << "; " << output
              << " not written\n";
    return 1;
  }
  if (!write_atomically(output, rc::generate_source(languages, scripts) + rc::generate_binary_source(set))) {
    std::cerr << "tw_rc: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
