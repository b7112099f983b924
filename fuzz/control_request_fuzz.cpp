// Reads any bytes as requests of the control channel, as a process's socket
// takes them: the frames must decode without reading past the bytes and
// round-trip, and what a request carries as text (key chords, window
// lines, described values, a wait's conditions) must parse without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/testing/program.h"
#include "platform/testing/xproc.h"
#include "user/internal/control_channel.h"
#include "user/internal/control_keys.h"
#include "user/internal/xproc_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!tw::testing::WireBytesRoundTrip(bytes)) std::abort();
  namespace wire = tw::user::wire;
  for (std::string_view rest = bytes;;) {
    wire::Decoded d = wire::decode(rest);
    if (d.kind == wire::Decoded::kNeedMore || d.kind == wire::Decoded::kBroken) break;
    if (d.kind == wire::Decoded::kFrame && d.frame.type == wire::Type::kControl) {
      if (d.frame.args.size() > wire::kMaxControlArgs) std::abort();
      auto chords = tw::user::control::parse_chords(d.frame.payload);
      if (chords && (chords->empty() || chords->size() > tw::user::control::kMaxChords)) std::abort();
      std::string why;
      auto conditions = tw::user::control::read_wait_conditions(d.frame.payload, why);
      if (conditions ? *conditions == 0 : why.empty()) std::abort();
    }
    rest.remove_prefix(d.consumed);
  }
  // The texts the channel answers with, read back by the test driver.
  (void)tw::testing::ParseWindowTree(bytes);
  (void)tw::testing::DescribedValue(bytes, "text");
  (void)tw::testing::Unquote(bytes);
  (void)tw::user::control::parse_chords(bytes.substr(0, 4096));
  // A quoted text reads back as itself inside a condition.
  const std::string_view text = bytes.substr(0, 4096);
  std::string why;
  auto one = tw::user::control::read_wait_conditions("window text " + tw::testing::QuoteText(text), why);
  if (!one || *one != 1) std::abort();
  return 0;
}
