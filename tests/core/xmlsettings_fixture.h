#pragma once
// Shared pieces of the kit settings store's tests: clean trees, the store
// class installed, and the tree as one comparable string.
#include <gtest/gtest.h>

#include <string>

#include "core/XMLSettings.h"

// The tree as "NAME{child child}", a leaf as "name=value".
inline std::string DumpTree(const CXMLSettingsNode& node) {
  std::string s = node.GetName().str();
  if (!node.HasChildren() && node.GetParent()) return s + "=" + node.GetValue().str();
  s += "{";
  bool first = true;
  for (POSITION pos = node.GetFirstChildPosition(); pos;) {
    if (!first) s += " ";
    first = false;
    s += DumpTree(*node.GetNextChild(pos));
  }
  return s + "}";
}

class XMLSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    SetKitStoreClass(RUNTIME_CLASS(CBCGXMLSettings));
  }
  void TearDown() override {
    SetKitStoreClass(nullptr);
    Reset();
  }
  static void Reset() {
    for (BOOL admin : {FALSE, TRUE}) {
      CXMLSettingsNode& root = CBCGXMLSettings::GetTree(admin);
      root.DeleteAllChildren();
      root.SetValue(CString());
      root.SetName(CString());
    }
  }
  static CXMLSettingsNode& User() { return CBCGXMLSettings::GetTree(FALSE); }
};
