// Reads any bytes as "SecGroup.ini": never more groups than the section
// holds keys, no name longer than a get returns, and the groups written
// back read back the same.
#include <cstdint>
#include <cstdlib>

#include "browser/SecurityGroup.h"
#include "core/IniTable.h"

namespace {

bool Same(const CSecurityGroupList& a, const CSecurityGroupList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const CSecurityGroup& x = a[i];
    const CSecurityGroup& y = b[i];
    if (x.Name != y.Name || x.JavaScript != y.JavaScript || x.Java != y.Java || x.RunActiveX != y.RunActiveX ||
        x.DownloadActiveX != y.DownloadActiveX || x.Picture != y.Picture || x.Sound != y.Sound || x.Video != y.Video)
      return false;
  }
  return true;
}

CSecurityGroupList RoundTrip(const CSecurityGroupList& groups) {
  CIniTable table;
  if (!groups.WriteTable(table)) std::abort();
  CIniBytes image;
  if (!table.SaveImage(image)) std::abort();
  CIniTable loaded;
  if (!loaded.Load(image.data(), image.size())) std::abort();
  CSecurityGroupList back;
  back.ReadTable(loaded);
  return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  CIniTable table;
  if (!table.Load(data, size)) return 0;
  CSecurityGroupList groups;
  groups.ReadTable(table);
  int nKeys = 0;
  for (int i = 1; i < table.GetSectionCount(); ++i) nKeys += table.GetKeyCount(i);
  if (static_cast<int>(groups.size()) > nKeys) std::abort();
  for (const CSecurityGroup& group : groups)
    if (group.Name.GetLength() > INI_MAX_CSTRING) std::abort();
  // A name may lose blanks or quotes at its ends on the first write; from
  // then on the groups keep what they are.
  const CSecurityGroupList once = RoundTrip(groups);
  if (once.size() != groups.size()) std::abort();
  if (!Same(once, RoundTrip(once))) std::abort();
  return 0;
}
