#pragma once
// The registry's one store: the trees, the file they live in, and who the
// user is. Every access goes through with_trees(), which loads the file on
// first use and again whenever another process replaced it.
#include <functional>
#include <string>

#include "registry/internal/tree.h"

namespace tw::registry {

class Store {
 public:
  static Store& instance();

  // Runs fn on the current trees. fn returns true when it changed them; the
  // store then writes the file (a temporary file renamed over the old one).
  void with_trees(const std::function<bool(Trees&)>& fn);

  bool admin() const { return m_admin; }
  void set_admin(bool admin) { m_admin = admin; }

  // An empty file name keeps the registry in memory only.
  const std::string& file() const { return m_file; }
  void set_file(std::string file);
  // Forgets the trees: the next access reads the file again.
  void unload();
  // The file's text as the store would write it now.
  std::string text();

 private:
  Store();
  void load_if_stale();
  void save();

  std::string m_file;
  bool m_admin = false;
  bool m_loaded = false;
  bool m_reported = false;
  struct Stamp {
    long long size = -1, mtime_ns = 0, inode = 0;
    bool operator==(const Stamp&) const = default;
  } m_stamp;
  Trees m_trees;
};

// The default file: TWPLATFORM_REGISTRY, else under the user's data folder.
std::string default_file();

}  // namespace tw::registry
