#pragma once
// The "MDIClient" window class: a row of the platform's system class table.

namespace tw::mfc {

void register_mdi_client_class();

}  // namespace tw::mfc
