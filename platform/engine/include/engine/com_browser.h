#pragma once
// The engine browser behind a WebBrowser control's COM object
// (CoCreateInstance(CLSID_WebBrowser)), for the test driver and the
// framework's hosting code: what the object navigates and whose events it
// raises. nullptr for an object that is not a WebBrowser object or a frame
// object of one. The browser lives as long as the object.
#include <unknwn.h>

namespace tw::engine {
class Browser;
namespace com {
Browser* BrowserOf(IUnknown* object);
}  // namespace com
}  // namespace tw::engine
