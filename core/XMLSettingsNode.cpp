#include "core/XMLSettingsNode.h"

CXMLSettingsNode::CXMLSettingsNode(LPCTSTR lpszName) : m_strName(lpszName) {}

CXMLSettingsNode::~CXMLSettingsNode() { DeleteAllChildren(); }

CXMLSettingsNode* CXMLSettingsNode::FindChild(const CString& strName) const {
  for (POSITION pos = m_lstChildren.GetHeadPosition(); pos;) {
    CXMLSettingsNode* pChild = m_lstChildren.GetNext(pos);
    if (pChild->m_strName == strName) return pChild;
  }
  return nullptr;
}

CXMLSettingsNode* CXMLSettingsNode::AddChild(const CString& strName) {
  CXMLSettingsNode* pChild = new CXMLSettingsNode(strName);
  pChild->m_pParent = this;
  try {
    m_lstChildren.AddTail(pChild);
  } catch (...) {
    delete pChild;
    throw;
  }
  return pChild;
}

void CXMLSettingsNode::DeleteChild(CXMLSettingsNode* pChild) {
  POSITION pos = m_lstChildren.Find(pChild);
  if (!pos) return;
  m_lstChildren.RemoveAt(pos);
  pChild->m_pParent = nullptr;
  delete pChild;
}

void CXMLSettingsNode::DeleteAllChildren() {
  // Walks down to a leaf, destroys it and goes on from its parent: the depth
  // of a tree never becomes the depth of the call stack, and nothing is
  // allocated on the way.
  CXMLSettingsNode* pNode = this;
  for (;;) {
    while (!pNode->m_lstChildren.IsEmpty()) pNode = pNode->m_lstChildren.GetHead();
    if (pNode == this) break;
    CXMLSettingsNode* pParent = pNode->m_pParent;
    pParent->m_lstChildren.RemoveHead();
    delete pNode;  // without children: its destructor has nothing to walk
    pNode = pParent;
  }
}

BOOL CXMLSettingsNode::IsWithin(const CXMLSettingsNode* pNode) const {
  for (const CXMLSettingsNode* p = this; p; p = p->m_pParent)
    if (p == pNode) return TRUE;
  return FALSE;
}
