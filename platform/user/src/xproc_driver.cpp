// The test driver's entry points of the cross-process desktop.
#include "user/internal/xproc_driver.h"

#include <algorithm>
#include <cstdio>

#include <user/styles.h>

#include "user/internal/wintable.h"
#include "user/internal/wintable_file.h"
#include "user/src/xproc.h"
#include "user/internal/xproc_link.h"

namespace tw::user::xproc {

// Zero leaves a bound as it was, so one can be changed alone; set_serve_patience() below stores
// zero like any other value.
void set_bounds(std::uint32_t send_ms, std::uint32_t hung_ms, XprocKey) {
  if (send_ms) sockets::bounds().send_ms = send_ms;
  if (hung_ms) sockets::bounds().hung_ms = hung_ms;
}

void set_serve_patience(std::uint32_t ms, XprocKey) { sockets::bounds().serve_ms = ms; }
std::uint32_t serve_patience(XprocKey) { return sockets::bounds().serve_ms; }

std::string describe_table(XprocKey) {
  // Publishes the calling thread's own pending changes first, so that they show in the listing.
  sync();
  std::optional<wintable::Table> table;
  {
    // The scope keeps the table locked only while it is decoded. The result owns its strings, so
    // the formatting below needs no lock.
    wintable::Access access(false);
    if (!access.ok()) return "(no desktop)\n";
    table = wintable::decode(access.bytes());
  }
  // An empty file decodes to an empty table and gives an empty string, not this message.
  if (!table) return "(damaged)\n";
  // Z order: the record raised last first.
  std::stable_sort(table->records.begin(), table->records.end(),
                   [](const wintable::Record& a, const wintable::Record& b) { return a.stamp > b.stamp; });
  std::string out;
  char buf[96];
  for (const wintable::Record& r : table->records) {
    for (const wintable::Window& w : r.windows) {
      std::snprintf(buf, sizeof buf, "pid=%u 0x%08X ", static_cast<unsigned>(r.process.pid),
                    static_cast<unsigned>(w.hwnd));
      // Class and text are appended directly, so their length is not bound by buf. A line looks
      // like: pid=12 0x00010002 Edit "abc" visible.
      out += buf + w.cls + " \"" + w.text + "\"";
      if (w.message_only) out += " message-only";
      if (w.style & WS_VISIBLE) out += " visible";
      if (w.style & WS_MINIMIZE) out += " minimized";
      for (const wintable::Prop& p : w.props) {
        std::snprintf(buf, sizeof buf, "=0x%llX", static_cast<unsigned long long>(p.value));
        out += " " + p.name + buf;
      }
      out += "\n";
    }
  }
  return out;
}

}  // namespace tw::user::xproc
