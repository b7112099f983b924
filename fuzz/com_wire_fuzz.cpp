// Reads any bytes as each message a COM client and a local server exchange,
// and as the desktop's table of servers: what decodes encodes back to the
// same bytes, so nothing is read past its end or taken in two ways.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "com/internal/remote_wire.h"

namespace {

template <class Decode>
void RoundTrip(std::string_view bytes, Decode decode) {
  if (auto m = decode(bytes))
    if (tw::com::wire::encode(*m) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  namespace wire = tw::com::wire;
  RoundTrip(bytes, wire::decode_create);
  RoundTrip(bytes, wire::decode_created);
  RoundTrip(bytes, wire::decode_names);
  RoundTrip(bytes, wire::decode_named);
  RoundTrip(bytes, wire::decode_invoke);
  RoundTrip(bytes, wire::decode_invoked);
  RoundTrip(bytes, wire::decode_release);
  if (auto hr = wire::decode_hresult(bytes))
    if (wire::encode_hresult(*hr) != bytes) std::abort();
  if (auto table = tw::com::servers::decode(bytes))
    if (!bytes.empty() && tw::com::servers::encode(*table) != bytes) std::abort();
  return 0;
}
