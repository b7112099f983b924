#pragma once
// Resolution of a relative address against a base address.
#include <string>
#include <string_view>

namespace tw::engine {

// href resolved against base as a browser does ("../a" against
// "http://h/x/y/z" is "http://h/x/a"). An absolute href comes back trimmed;
// against a base that is not hierarchical ("about:blank") a relative href
// comes back unchanged.
std::string ResolveUrl(std::string_view base, std::string_view href);

}  // namespace tw::engine
