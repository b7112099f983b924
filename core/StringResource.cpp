/*
 * Reads string-table texts and turns a failed load into an empty string.
 */
#include "core/StringResource.h"

CString LoadStringResource(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}
