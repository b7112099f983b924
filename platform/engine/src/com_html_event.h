#pragma once
// The event object a page's window hands out while the engine reports a
// script error to its host: the host reads the error's details from it by
// name ("errorLine", "errorCharacter", "errorCode", "errorMessage",
// "errorUrl") through IDispatch. Outside such a report there is no event.
#include <string>

#include <mshtml.h>

namespace tw::engine::com {

struct ScriptErrorDetails {
  long line = 0;
  long character = 0;
  long code = 0;
  std::string message;  // UTF-8
  std::string url;      // UTF-8
};

// Makes the details the current event of the thread for its lifetime.
class ScopedScriptErrorEvent {
 public:
  explicit ScopedScriptErrorEvent(const ScriptErrorDetails& details);
  ~ScopedScriptErrorEvent();
  ScopedScriptErrorEvent(const ScopedScriptErrorEvent&) = delete;
  ScopedScriptErrorEvent& operator=(const ScopedScriptErrorEvent&) = delete;

 private:
  const ScriptErrorDetails* m_previous;
};

// *p: a new event object for the current script error (the caller's
// reference), or nullptr when none is being reported. S_OK either way.
HRESULT CurrentEventObject(IHTMLEventObj** p);

}  // namespace tw::engine::com
