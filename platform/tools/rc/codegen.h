#pragma once
// Writes the compiled tables as a C++ source of the tw_resources library
// (layout: platform/res/src/module.h).
#include <string>
#include <vector>

#include "compile.h"

namespace rc {

std::string generate_source(const std::vector<CompiledLanguage>& languages, const std::vector<std::string>& scripts);

}  // namespace rc
