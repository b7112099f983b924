#pragma once
// The text of "Customiz.ini", the file behind the kit's settings tree: bytes
// to tree and tree to bytes, no files here.
//
// The text: every node is a tag of its name. A node with children (and the
// root, always) is "<name>", its children in order, "</name>", each tag on
// a line of its own; its value is not written. A node without children is
// one line, "<name>\"value\"</name>". Nothing is escaped. Lines end with
// CR LF (a line break inside a name or value is written as CR LF too).
//
// Reading joins the lines (every LF and CR LF is dropped, so they carry no
// meaning), then reads tags:
// - the text must begin with '<' and hold a '>': the text between is the
//   root's name, whatever it is;
// - an element's content runs from its opening tag "<name>" to the matching
//   "</name>": further opening tags of the same name inside count one level
//   deeper, so a value that holds "</name>" of its own node ends it there;
// - empty content: an empty value; content beginning with '"': the value is
//   the content without its first and last character; content beginning
//   with '<': the children, one element after another until the content is
//   used up; anything else is damage.
// Damage stops the reading and leaves what was read before it: the damaged
// node is dropped, and so is a node with children that had no complete
// child yet; every node above keeps its complete children. An element whose
// closing tag is missing (a file cut short) counts as running to the end of
// its parent's content: a node with children keeps those that are complete,
// a node with a value is dropped. Nesting deeper than
// KIT_SETTINGS_MAX_DEPTH levels below the root is damage. Text after the
// root element is ignored. Reading takes time in proportion to the size of
// the text times the depth, and no recursion.
#include <string>

#include "core/XMLSettingsNode.h"

#define KIT_SETTINGS_MAX_DEPTH 64

// Empties the root (value and children) and reads the text into it; the
// root takes the name of the first tag. TRUE when the whole text was read
// without damage; FALSE otherwise, with what could be read in the tree.
// Throws std::bad_alloc when memory runs out (the tree then holds part).
BOOL ParseKitSettingsText(const char* pData, size_t nSize, CXMLSettingsNode& root);

// The text of the tree below root. Throws std::bad_alloc.
std::string FormatKitSettingsText(const CXMLSettingsNode& root);
