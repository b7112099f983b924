#pragma once
// Diagnostics of the resource compiler: "file:line: error: text" on stderr.
// Parsing stops at the first syntax error (Fatal is thrown after it has been
// reported); the checks after parsing report every fault they find.
#include <iostream>
#include <string>

namespace rc {

struct Location {
  std::string file;
  int line = 0;
};

inline std::string to_string(const Location& loc) {
  return loc.line > 0 ? loc.file + ":" + std::to_string(loc.line) : loc.file;
}

// Thrown once a fault that stops parsing has been reported.
struct Fatal {};

class Diagnostics {
 public:
  explicit Diagnostics(std::ostream& out = std::cerr) : m_out(out) {}

  void error(const Location& loc, const std::string& text) {
    ++m_errors;
    m_out << to_string(loc) << ": error: " << text << "\n";
  }
  [[noreturn]] void fatal(const Location& loc, const std::string& text) {
    error(loc, text);
    throw Fatal{};
  }
  void note(const Location& loc, const std::string& text) { m_out << to_string(loc) << ": note: " << text << "\n"; }

  int errors() const { return m_errors; }

 private:
  std::ostream& m_out;
  int m_errors = 0;
};

}  // namespace rc
