// The engine's data: address decoder on any input: it must neither crash nor
// leak, and a decoded page never holds more bytes than the address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/internal/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& url : {text, "data:" + text}) {
    if (auto decoded = tw::engine::decode_data_url(url)) {
      if (decoded->bytes.size() > url.size()) std::abort();
    }
  }
  std::string type, charset;
  tw::engine::split_content_type(text, type, charset);
  return 0;
}
