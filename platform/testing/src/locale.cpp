/*
 * Sets the thread's locale for the life of an object and then restores the saved setting, so
 * nested objects must end in reverse order.
 */
#include <platform/testing/locale.h>
#include <winnls.h>

#include "text/internal/codepage.h"

namespace tw::testing {

ScopedThreadLocale::ScopedThreadLocale(LCID lcid) : m_previous(tw::detail::thread_locale_setting()) {
  SetThreadLocale(lcid);
}

ScopedThreadLocale::~ScopedThreadLocale() { tw::detail::set_thread_locale_setting(m_previous); }

}  // namespace tw::testing
