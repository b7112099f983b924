/*
 * Registers a COM class when the object is made and unregisters the same CLSID when it ends.
 */
#include "platform/testing/occ.h"

#include "com/internal/classes.h"

namespace tw::testing {

ScopedInprocClass::ScopedInprocClass(REFCLSID clsid, CreateComObject create) : m_clsid(clsid) {
  tw::com::register_extra_class(clsid, create);
}

ScopedInprocClass::~ScopedInprocClass() { tw::com::unregister_extra_class(m_clsid); }

}  // namespace tw::testing
