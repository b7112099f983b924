#pragma once
// The preprocessor and lexer of resource scripts. Scripts and the headers they
// include are UTF-8. Understood directives: #include "file" / <file>,
// #define NAME value (object-like), #undef, #ifdef, #ifndef, #if, #elif,
// #else, #endif, #pragma once, #pragma code_page(65001) and #pragma fallback(ID, ...); any
// other directive is an error. As with the usual resource compilers, a file
// whose name ends in .h or .c contributes only its directives: its other
// lines (C declarations) are skipped.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace rc {

enum class Tok { Ident, Number, String, Punct, Pragma, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;          // identifier, punctuation character, decoded string (UTF-8), pragma name
  std::uint32_t number = 0;  // Number
  bool is_long = false;      // Number written with an L suffix
  Location loc;
  std::vector<Token> args;  // Pragma: the tokens between its parentheses, macro-expanded
};

class Preprocessor {
 public:
  Preprocessor(Diagnostics& diag, std::vector<std::string> include_dirs);

  // Defines NAME as the tokens of value (as "#define NAME value" would).
  void predefine(const std::string& name, const std::string& value);
  // Starts reading a top-level script; returns false (reported) when it
  // cannot be read.
  bool open(const std::string& path);
  // The next token, macros expanded. Tok::End at the end of the top-level
  // script.
  Token next();

 private:
  struct Conditional {
    bool active;  // this branch's lines are used
    bool taken;   // some branch of this #if was used
    bool seen_else;
    Location loc;
  };
  struct Source {
    std::string path;
    std::string text;
    std::size_t pos = 0;
    int line = 0;
    bool directives_only = false;
    bool in_comment = false;  // inside /* */ at the start of the next line
    int comment_line = 0;     // where that comment began
    std::vector<Conditional> conditionals;
  };
  struct Macro {
    std::vector<Token> body;
    Location loc;
  };

  bool push_file(const std::string& path, const Location& from);
  bool read_line(Source& src, std::string& line, int& line_no);
  std::string strip_comments(Source& src, const std::string& line, int line_no);
  void directive(Source& src, const std::string& line, const Location& loc);
  void do_include(Source& src, const std::string& rest, const Location& loc);
  void do_define(const std::vector<Token>& toks, const std::string& rest, const Location& loc);
  void do_pragma(const std::vector<Token>& toks, const Location& loc);
  bool eval_condition(std::vector<Token> toks, const Location& loc);
  bool active(const Source& src) const;

  std::vector<Token> lex(const std::string& text, const Location& loc);
  void expand(const Token& tok, std::vector<Token>& out, std::set<std::string>& active_macros, int depth);
  std::vector<Token> expand_all(const std::vector<Token>& toks);

  Diagnostics& m_diag;
  std::vector<std::string> m_include_dirs;
  std::vector<Source> m_stack;
  std::map<std::string, Macro> m_macros;
  std::deque<Token> m_pending;
  std::set<std::string> m_once;  // files that said #pragma once
};

}  // namespace rc
