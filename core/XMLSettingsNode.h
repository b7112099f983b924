#pragma once
// CXMLSettingsNode: one node of the tree that keeps the toolbar kit's saved
// state: a name, a value and an ordered list of children, which it owns.
// Names are compared exactly (byte for byte, case-sensitive); the first child
// of a name is the one found. Destroying a node destroys its whole subtree,
// without recursion, so a tree of any depth can be destroyed.
#include <afx.h>

class CXMLSettingsNode {
 public:
  explicit CXMLSettingsNode(LPCTSTR lpszName = "");
  virtual ~CXMLSettingsNode();
  CXMLSettingsNode(const CXMLSettingsNode&) = delete;
  CXMLSettingsNode& operator=(const CXMLSettingsNode&) = delete;

  CXMLSettingsNode* GetParent() const { return m_pParent; }
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& strName) { m_strName = strName; }
  const CString& GetValue() const { return m_strValue; }
  void SetValue(const CString& strValue) { m_strValue = strValue; }

  BOOL HasChildren() const { return !m_lstChildren.IsEmpty(); }
  INT_PTR GetChildCount() const { return m_lstChildren.GetCount(); }
  POSITION GetFirstChildPosition() const { return m_lstChildren.GetHeadPosition(); }
  CXMLSettingsNode* GetNextChild(POSITION& pos) const { return m_lstChildren.GetNext(pos); }

  // The first child of exactly this name, or NULL.
  CXMLSettingsNode* FindChild(const CString& strName) const;
  // A new child appended at the end of the list.
  CXMLSettingsNode* AddChild(const CString& strName);
  // Takes the child out of the list and destroys it with its subtree.
  void DeleteChild(CXMLSettingsNode* pChild);
  void DeleteAllChildren();
  // Whether this node is pNode or lies below it.
  BOOL IsWithin(const CXMLSettingsNode* pNode) const;

 private:
  CList<CXMLSettingsNode*, CXMLSettingsNode*> m_lstChildren;
  CXMLSettingsNode* m_pParent = nullptr;
  CString m_strName;
  CString m_strValue;
};
