// Reads any bytes as each message a DDE client and server exchange: what
// decodes encodes back to the same bytes, so nothing is read past its end or
// taken in two ways.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dde/internal/conv_wire.h"

namespace {

template <class Decode>
void RoundTrip(std::string_view bytes, Decode decode) {
  if (auto m = decode(bytes))
    if (tw::dde::wire::encode(*m) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  namespace wire = tw::dde::wire;
  RoundTrip(bytes, wire::decode_connect);
  RoundTrip(bytes, wire::decode_connected);
  RoundTrip(bytes, wire::decode_transact);
  RoundTrip(bytes, wire::decode_transacted);
  RoundTrip(bytes, wire::decode_disconnect);
  return 0;
}
