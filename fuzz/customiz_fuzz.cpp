// Reads any bytes as "Customiz.ini" and writes the tree back. Reading never
// fails hard: whatever was read is a tree that writes. A tree whose text
// holds no '<' but those of its tags (no '<' in names and values, no name
// beginning with '/', whose opening tag would read as a closing one) reads
// back from its own text to the same text; other trees may lose a part, as
// they do for the program.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/XMLSettingsFile.h"

namespace {

bool OnlyTagsStartWithLess(const CXMLSettingsNode& root) {
  // Walked without recursion, as the tree may be as deep as allowed.
  auto plain = [](const CString& name) { return name.Find('<') < 0 && (name.IsEmpty() || name[0] != '/'); };
  if (!plain(root.GetName())) return false;
  std::vector<std::pair<const CXMLSettingsNode*, POSITION>> stack{{&root, root.GetFirstChildPosition()}};
  while (!stack.empty()) {
    auto& [node, pos] = stack.back();
    if (!pos) {
      stack.pop_back();
      continue;
    }
    const CXMLSettingsNode* pChild = node->GetNextChild(pos);
    if (!plain(pChild->GetName())) return false;
    if (!pChild->HasChildren() && pChild->GetValue().Find('<') >= 0) return false;
    stack.emplace_back(pChild, pChild->GetFirstChildPosition());
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  CXMLSettingsNode root;
  ParseKitSettingsText(reinterpret_cast<const char*>(data), size, root);
  std::string once = FormatKitSettingsText(root);
  CXMLSettingsNode again;
  BOOL ok = ParseKitSettingsText(once.data(), once.size(), again);
  std::string twice = FormatKitSettingsText(again);
  if (OnlyTagsStartWithLess(root) && (!ok || once != twice)) std::abort();
  return 0;
}
