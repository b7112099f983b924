#pragma once
// The host names a test gives the layer in place of the system's resolver:
// with a table in force, a name resolves only through it, and only loopback
// addresses are ever reached. The table comes from TWPLATFORM_HOSTS
// ("name=127.0.0.1;other=127.0.0.1", set even empty: no names at all) or
// from an in-process test (set_host_table). Without one, names go to the
// system as usual.
#include <map>
#include <optional>
#include <string>

namespace tw::inet {

bool host_table_active();
// The address to connect to for a host name or literal: the table's entry,
// the literal itself when it is a loopback address, "127.0.0.1" for
// "localhost"; nullopt when the table has no such name or the address is
// not a loopback one. With no table in force, the name itself.
std::optional<std::string> resolve_host(const std::string& name);
// Every name of the table with its address (empty with none in force).
std::map<std::string, std::string> host_table_entries();

// An in-process test's table (nullopt: back to the environment's).
void set_host_table(std::optional<std::map<std::string, std::string>> table);

}  // namespace tw::inet
