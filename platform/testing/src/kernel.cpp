/*
 * Describes the kernel objects for tests and hides an export of a module while a
 * ScopedMissingExport lives.
 */
#include "platform/testing/kernel.h"

#include "kernel/internal/driver.h"
#include "kernel/internal/modules.h"

namespace tw::testing {

struct KernelDriverKey {
  static tw::kernel::DriverKey make() { return {}; }
};

std::string KernelObjects() { return tw::kernel::describe_objects(KernelDriverKey::make()); }

// Both names are kept as members because the destructor needs them to show the export again.
ScopedMissingExport::ScopedMissingExport(std::string module, std::string name)
    : m_module(std::move(module)), m_name(std::move(name)) {
  tw::kernel::set_export_hidden(m_module.c_str(), m_name.c_str(), true);
}

ScopedMissingExport::~ScopedMissingExport() { tw::kernel::set_export_hidden(m_module.c_str(), m_name.c_str(), false); }

}  // namespace tw::testing
