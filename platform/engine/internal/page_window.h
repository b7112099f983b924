#pragma once
// The engine's in-place window ("Shell Embedding") and the page window
// inside it, for the test driver.
#include <string>

#include <wintypes.h>

namespace tw::engine::com {

// The control channel's describer lines of an in-place window (empty for
// another window); engine/src/embedding.h lists them.
std::string DescribeEmbedding(HWND window);
// The page window ("Internet Explorer_Server") inside an in-place window;
// nullptr when it has none.
HWND PageWindowOf(HWND embedding);

}  // namespace tw::engine::com
