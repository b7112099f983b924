// What a network fetch takes from and leaves in the user's Internet state:
// the cookies, and the URL cache's entry of each page fetched.
#include "engine/internal/loader.h"
#include "inet/internal/url_cache.h"

namespace tw::engine {

void attach_cookies(LoadRequest& request) {
  request.use_cookies = inet::cookies_allowed();
  request.cookie_jar.clear();
  if (request.use_cookies) request.cookie_jar = inet::stored_cookies();
}

void record_fetch(const LoadRequest& request, const LoadResult& result) {
  if (request.use_cookies) inet::store_cookies(request.cookie_jar, result.cookie_jar);
  if (result.ok) inet::cache_add_page(result.url, result.bytes.size());
}

}  // namespace tw::engine
