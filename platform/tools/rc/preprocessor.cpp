#include "preprocessor.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

constexpr int kMaxIncludeDepth = 32;
// A chain of 64 macros, each used in the body of the one before, still expands; the 65th is fatal.
// A macro that leads back to itself is stopped by active_macros, not by this limit.
constexpr int kMaxExpansionDepth = 64;

bool ends_with_ci(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Writes one to four bytes, with six bits in each trailing byte. For 0xE9 the first is 0xC0 | 3 =
// 0xC3 and the second 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Locations are left out, so repeating a #define elsewhere is no conflict. The spelling counts as
// well as the value: 16 and 0x10 differ.
bool same_tokens(const std::vector<Token>& a, const std::vector<Token>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].number != b[i].number) return false;
  return true;
}

// A small evaluator for #if: C precedence over 32-bit signed values.
class ConditionEvaluator {
 public:
  // Keeps references to the tokens and the diagnostics, so both must outlive the evaluator. The
  // tokens must already be macro-expanded and have `defined` resolved, as eval_condition() does.
  ConditionEvaluator(const std::vector<Token>& toks, Diagnostics& diag, const Location& loc)
      : m_toks(toks), m_diag(diag), m_loc(loc) {}

  bool run() {
    long long v = binary(0);
    if (m_pos != m_toks.size()) m_diag.fatal(m_loc, "unexpected '" + m_toks[m_pos].text + "' in #if");
    return v != 0;
  }

 private:
  static int precedence(const std::string& op) {
    static const std::map<std::string, int> table = {{"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},
                                                     {"!=", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"<<", 8},
                                                     {">>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
    auto it = table.find(op);
    return it == table.end() ? 0 : it->second;
  }

  // Precedence climbing: takes in operators that bind tighter than min_prec and leaves the rest to
  // the caller. Passing p itself to the right side makes equal operators group from the left. In 8
  // - 3 - 2 the inner call stops at the second minus and returns 3, so the result is 5 - 2 = 3.
  long long binary(int min_prec) {
    long long lhs = unary();
    while (m_pos < m_toks.size() && m_toks[m_pos].kind == Tok::Punct) {
      std::string op = m_toks[m_pos].text;
      int p = precedence(op);
      if (p == 0 || p <= min_prec) break;
      ++m_pos;
      long long rhs = binary(p);
      lhs = apply(op, lhs, rhs);
    }
    return lhs;
  }

  long long apply(const std::string& op, long long a, long long b) {
    if ((op == "/" || op == "%") && b == 0) m_diag.fatal(m_loc, "division by zero in #if");
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    if (op == "|") return a | b;
    if (op == "^") return a ^ b;
    if (op == "&") return a & b;
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "<<") return a << (b & 31);
    if (op == ">>") return a >> (b & 31);
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    if (op == "/") return a / b;
    return a % b;
  }

  // Consumes one operand with its prefix operators. These call unary() again, not binary(), so
  // they bind tighter than a binary operator: -1 + 2 is (-1) + 2 = 1. A parenthesis starts over
  // with binary(0).
  long long unary() {
    if (m_pos >= m_toks.size()) m_diag.fatal(m_loc, "incomplete #if expression");
    const Token& t = m_toks[m_pos++];
    if (t.kind == Tok::Number) return t.number;
    if (t.kind == Tok::Ident) return 0;  // an undefined name counts as 0, as in C
    if (t.kind == Tok::Punct) {
      if (t.text == "(") {
        long long v = binary(0);
        if (m_pos >= m_toks.size() || m_toks[m_pos].text != ")") m_diag.fatal(m_loc, "missing ')' in #if");
        ++m_pos;
        return v;
      }
      if (t.text == "!") return !unary();
      if (t.text == "~") return ~unary();
      if (t.text == "-") return -unary();
      if (t.text == "+") return unary();
    }
    m_diag.fatal(m_loc, "unexpected '" + t.text + "' in #if");
  }

  const std::vector<Token>& m_toks;
  Diagnostics& m_diag;
  Location m_loc;
  std::size_t m_pos = 0;
};

}  // namespace

Preprocessor::Preprocessor(Diagnostics& diag, std::vector<std::string> include_dirs)
    : m_diag(diag), m_include_dirs(std::move(include_dirs)) {}

// Replaces a macro of the same name without a complaint, unlike #define. An empty value gives a
// macro that counts as defined but expands to nothing.
void Preprocessor::predefine(const std::string& name, const std::string& value) {
  Location loc{"<built-in>", 0};
  m_macros[name] = Macro{lex(value, loc), loc};
}

bool Preprocessor::open(const std::string& path) { return push_file(path, Location{path, 0}); }

bool Preprocessor::push_file(const std::string& path, const Location& from) {
  if (static_cast<int>(m_stack.size()) >= kMaxIncludeDepth) {
    m_diag.error(from, "#include nested too deeply (recursive include of " + path + "?)");
    return false;
  }
  // Paths are compared as text. do_include() normalizes them first, so `a/../b.h` and `b.h` count
  // as one file.
  if (m_once.count(path)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    m_diag.error(from, "cannot read " + path);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Source src;
  src.path = path;
  src.text = ss.str();
  // A byte order mark at the start of a UTF-8 file is not part of the text.
  if (src.text.rfind("\xEF\xBB\xBF", 0) == 0) src.pos = 3;
  // From C headers and sources only the directives count, so a script can take its ids from their
  // #define lines while next() drops the declarations without lexing them.
  src.directives_only = ends_with_ci(path, ".h") || ends_with_ci(path, ".c");
  m_stack.push_back(std::move(src));
  return true;
}

bool Preprocessor::read_line(Source& src, std::string& line, int& line_no) {
  if (src.pos >= src.text.size()) return false;
  line.clear();
  line_no = src.line + 1;
  while (src.pos < src.text.size()) {
    std::size_t nl = src.text.find('\n', src.pos);
    std::size_t end = nl == std::string::npos ? src.text.size() : nl;
    std::string part = src.text.substr(src.pos, end - src.pos);
    src.pos = nl == std::string::npos ? src.text.size() : nl + 1;
    ++src.line;
    // The \r goes first, or a backslash before \r\n would not be the last character and the join
    // would be missed.
    if (!part.empty() && part.back() == '\r') part.pop_back();
    if (!part.empty() && part.back() == '\\') {  // continued on the next line
      part.pop_back();
      line += part;
      continue;
    }
    line += part;
    break;
  }
  return true;
}

// The comment state lives in src because a comment may run over several lines; the string state is
// local, so it ends with the line. Comment marks inside a string stay as text, as in "a//b".
std::string Preprocessor::strip_comments(Source& src, const std::string& line, int line_no) {
  std::string out;
  std::size_t i = 0;
  bool in_string = false;
  while (i < line.size()) {
    if (src.in_comment) {
      std::size_t end = line.find("*/", i);
      if (end == std::string::npos) return out;
      src.in_comment = false;
      out += ' ';
      i = end + 2;
      continue;
    }
    char c = line[i];
    if (in_string) {
      out += c;
      // The escaped character is copied along with its backslash, so \" does not end the string. A
      // doubled quote is also kept as written; lex() decodes both later.
      if (c == '\\' && i + 1 < line.size()) {
        out += line[++i];
      } else if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          out += line[++i];
        } else {
          in_string = false;
        }
      }
      ++i;
      continue;
    }
    if (c == '"') {
      in_string = true;
      out += c;
      ++i;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      break;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      src.in_comment = true;
      src.comment_line = line_no;
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool Preprocessor::active(const Source& src) const {
  for (const auto& c : src.conditionals)
    if (!c.active) return false;
  return true;
}

// Queued tokens go out before another line is read. This keeps the order of the script and means
// that a directive runs only after the tokens of earlier lines have been handed out.
Token Preprocessor::next() {
  for (;;) {
    if (!m_pending.empty()) {
      Token t = std::move(m_pending.front());
      m_pending.pop_front();
      return t;
    }
    if (m_stack.empty()) return Token{};
    Source& src = m_stack.back();
    std::string raw;
    int line_no = 0;
    if (!read_line(src, raw, line_no)) {
      // An #if has to close in its own file, so leftovers are reported before the file is popped.
      // Reading then goes on in the including file, if there is one.
      for (const auto& c : src.conditionals) m_diag.error(c.loc, "#if without #endif");
      if (src.in_comment) m_diag.error(Location{src.path, src.comment_line}, "comment not closed");
      Location end{src.path, src.line};
      m_stack.pop_back();
      if (m_stack.empty()) {
        Token t;
        t.loc = end;
        return t;
      }
      continue;
    }
    Location loc{src.path, line_no};
    // Runs on skipped lines too, so that a comment opened there is followed to its end. Coming
    // before the test for #, it also lets a directive follow a comment on the same line.
    std::string line = strip_comments(src, raw, line_no);
    std::string t = trim(line);
    if (!t.empty() && t[0] == '#') {
      // This may push a file, after which src no longer stands for the top of the stack; the loop
      // fetches it again.
      directive(src, t.substr(1), loc);
      continue;
    }
    if (t.empty() || src.directives_only || !active(src)) continue;
    std::vector<Token> toks = expand_all(lex(line, loc));
    for (auto& tok : toks) m_pending.push_back(std::move(tok));
  }
}

void Preprocessor::directive(Source& src, const std::string& text, const Location& loc) {
  std::string body = trim(text);
  std::size_t n = 0;
  while (n < body.size() && (std::isalnum(static_cast<unsigned char>(body[n])) || body[n] == '_')) ++n;
  std::string name = body.substr(0, n);
  std::string rest = trim(body.substr(n));

  // Conditionals are tracked even inside skipped branches, so that their
  // #endif lines pair up.
  bool outer_active = active(src);
  if (name == "ifdef" || name == "ifndef") {
    bool value = false;
    if (outer_active) {
      std::vector<Token> toks = lex(rest, loc);
      if (toks.size() != 1 || toks[0].kind != Tok::Ident) m_diag.fatal(loc, "#" + name + " needs one name");
      value = m_macros.count(toks[0].text) != 0;
      if (name == "ifndef") value = !value;
    }
    // The fields say whether the branch is live, whether a branch has been chosen, whether #else
    // was seen, and where the group began. In a skipped region the second starts out true and the
    // name is not looked at.
    src.conditionals.push_back({outer_active && value, !outer_active || value, false, loc});
    return;
  }
  if (name == "if") {
    // The && keeps a condition in a skipped region from being lexed or evaluated, so an expression
    // that would be fatal elsewhere passes there.
    bool value = outer_active && eval_condition(lex(rest, loc), loc);
    src.conditionals.push_back({value, !outer_active || value, false, loc});
    return;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (src.conditionals.empty()) m_diag.fatal(loc, "#" + name + " without #if");
    Conditional& c = src.conditionals.back();
    if (name == "endif") {
      src.conditionals.pop_back();
      return;
    }
    if (c.seen_else) m_diag.fatal(loc, "#" + name + " after #else");
    src.conditionals.pop_back();
    bool parent_active = active(src);
    bool value = false;
    if (parent_active && !c.taken) value = name == "else" || eval_condition(lex(rest, loc), loc);
    src.conditionals.push_back({value, c.taken || value, name == "else", c.loc});
    return;
  }
  if (!outer_active) return;

  if (name == "include") {
    // The include line is passed as raw text, because a name such as <a.h> would not get through
    // lex(), which refuses the dot.
    do_include(src, rest, loc);
  } else if (name == "define") {
    do_define(lex(rest, loc), rest, loc);
  } else if (name == "undef") {
    std::vector<Token> toks = lex(rest, loc);
    if (toks.size() != 1 || toks[0].kind != Tok::Ident) m_diag.fatal(loc, "#undef needs one name");
    m_macros.erase(toks[0].text);
  } else if (name == "pragma") {
    do_pragma(lex(rest, loc), loc);
  } else {
    m_diag.fatal(loc, "unknown preprocessor directive #" + name);
  }
}

void Preprocessor::do_include(Source& src, const std::string& rest, const Location& loc) {
  namespace fs = std::filesystem;
  if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>')))
    m_diag.fatal(loc, "#include needs \"file\" or <file>");
  std::string name = rest.substr(1, rest.size() - 2);
  std::vector<fs::path> candidates;
  // Only the quoted form looks beside the including file, and it looks there first; both forms
  // then try the include directories in their given order.
  if (rest.front() == '"') candidates.push_back(fs::path(src.path).parent_path() / name);
  for (const auto& dir : m_include_dirs) candidates.push_back(fs::path(dir) / name);
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(c, ec)) {
      // push_file() has already reported the cause, so Fatal is thrown without a second message.
      if (!push_file(c.lexically_normal().string(), loc)) throw Fatal{};
      return;
    }
  }
  m_diag.fatal(loc, "cannot find include file " + name);
}

void Preprocessor::do_define(const std::vector<Token>& toks, const std::string& rest, const Location& loc) {
  if (toks.empty() || toks[0].kind != Tok::Ident) m_diag.fatal(loc, "#define needs a name");
  const std::string& name = toks[0].text;
  // Tokens do not record blanks, so the raw text decides: `A(x)` is function-like, while `A (1)`
  // defines A as the tokens ( 1 ).
  if (rest.size() > name.size() && rest[name.size()] == '(')
    m_diag.fatal(loc, "function-like macro " + name + " is not supported");
  Macro m{std::vector<Token>(toks.begin() + 1, toks.end()), loc};
  auto it = m_macros.find(name);
  // An equal redefinition passes and just updates the location. A different one is an error, and
  // the first value stays in force.
  if (it != m_macros.end() && !same_tokens(it->second.body, m.body)) {
    m_diag.error(loc, name + " redefined with another value (first defined at " + to_string(it->second.loc) + ")");
    return;
  }
  m_macros[name] = std::move(m);
}

void Preprocessor::do_pragma(const std::vector<Token>& toks, const Location& loc) {
  if (toks.empty() || toks[0].kind != Tok::Ident) m_diag.fatal(loc, "#pragma needs a name");
  const std::string& name = toks[0].text;
  if (name == "once" && toks.size() == 1) {
    m_once.insert(m_stack.back().path);
    return;
  }
  if (toks.size() < 3 || toks[1].text != "(" || toks.back().text != ")")
    m_diag.fatal(loc, "#pragma " + name + " needs its arguments in parentheses");
  std::vector<Token> args = expand_all(std::vector<Token>(toks.begin() + 2, toks.end() - 1));
  if (name == "code_page") {
    if (args.size() != 1 || args[0].kind != Tok::Number || args[0].number != 65001)
      m_diag.error(loc, "resource scripts are read as UTF-8; only #pragma code_page(65001) is accepted");
    return;
  }
  if (name == "fallback") {
    // Goes through the queue as a token of its own, so the parser meets it at its place among the
    // statements.
    Token t;
    t.kind = Tok::Pragma;
    t.text = name;
    t.loc = loc;
    t.args = std::move(args);
    m_pending.push_back(std::move(t));
    return;
  }
  m_diag.error(loc, "unknown #pragma " + name);
}

// The order matters: with FOO defined as 1, expanding first would turn `defined FOO` into `defined
// 1`. Names still left after the expansion count as 0 in the evaluator.
bool Preprocessor::eval_condition(std::vector<Token> toks, const Location& loc) {
  // "defined NAME" and "defined(NAME)" are answered before expansion.
  std::vector<Token> resolved;
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind == Tok::Ident && toks[i].text == "defined") {
      bool paren = i + 1 < toks.size() && toks[i + 1].text == "(";
      std::size_t at = i + (paren ? 2 : 1);
      if (at >= toks.size() || toks[at].kind != Tok::Ident) m_diag.fatal(loc, "defined needs a name");
      Token t;
      t.kind = Tok::Number;
      t.number = m_macros.count(toks[at].text) ? 1 : 0;
      t.loc = loc;
      resolved.push_back(t);
      i = at;
      if (paren) {
        if (i + 1 >= toks.size() || toks[i + 1].text != ")") m_diag.fatal(loc, "missing ')' after defined");
        ++i;
      }
      continue;
    }
    resolved.push_back(toks[i]);
  }
  std::vector<Token> expanded = expand_all(resolved);
  if (expanded.empty()) m_diag.fatal(loc, "#if needs an expression");
  return ConditionEvaluator(expanded, m_diag, loc).run();
}

std::vector<Token> Preprocessor::expand_all(const std::vector<Token>& toks) {
  std::vector<Token> out;
  std::set<std::string> active_macros;
  for (const auto& t : toks) expand(t, out, active_macros, 0);
  return out;
}

// Replaces a name by its body, depth first. active_macros holds the macros being expanded: with A
// defined as B and B as A, the A reached through B is put out as it is, which ends the recursion.
// The name is removed afterwards, so a later use expands again.
void Preprocessor::expand(const Token& tok, std::vector<Token>& out, std::set<std::string>& active_macros, int depth) {
  if (tok.kind != Tok::Ident || active_macros.count(tok.text)) {
    out.push_back(tok);
    return;
  }
  auto it = m_macros.find(tok.text);
  if (it == m_macros.end()) {
    out.push_back(tok);
    return;
  }
  if (depth >= kMaxExpansionDepth) m_diag.fatal(tok.loc, "macro " + tok.text + " expands too deeply");
  active_macros.insert(tok.text);
  for (Token t : it->second.body) {
    t.loc = tok.loc;  // report faults where the name was used
    expand(t, out, active_macros, depth + 1);
  }
  active_macros.erase(tok.text);
}

// Cuts one logical line into tokens that all carry the same loc. Strings come out without quotes,
// with escapes decoded and written as UTF-8.
std::vector<Token> Preprocessor::lex(const std::string& text, const Location& loc) {
  std::vector<Token> out;
  std::size_t i = 0;
  auto is_ident_start = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  auto is_ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    Token t;
    t.loc = loc;
    // Tested before names, since the L would otherwise be read as one. The prefix is dropped; its
    // only effect is to allow \x four digits.
    bool wide_string = (c == 'L' && i + 1 < text.size() && text[i + 1] == '"');
    if (is_ident_start(c) && !wide_string) {
      std::size_t b = i;
      while (i < text.size() && is_ident(text[i])) ++i;
      t.kind = Tok::Ident;
      t.text = text.substr(b, i - b);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t b = i;
      int base = 10;
      if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
      }
      std::uint64_t value = 0;
      std::size_t digits = 0;
      while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
        char d = text[i];
        int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                                                            : std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
        // A digit too large for the base ends the number, so 12ab stops at the a, and the test for
        // a trailing letter below rejects it.
        if (v >= base) break;
        value = value * base + static_cast<unsigned>(v);
        // Checked at each digit, so value is at most 0xFFFFFFFF before the next multiplication and
        // cannot wrap in 64 bits.
        if (value > 0xFFFFFFFFull)
          m_diag.fatal(loc, "number " + text.substr(b, i - b + 1) + "... does not fit 32 bits");
        ++digits;
        ++i;
      }
      while (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u')) {
        if (text[i] == 'L' || text[i] == 'l') t.is_long = true;
        ++i;
      }
      if (digits == 0 || (i < text.size() && is_ident(text[i])))
        m_diag.fatal(loc, "malformed number " + text.substr(b, i - b + 1));
      t.kind = Tok::Number;
      t.number = static_cast<std::uint32_t>(value);
      t.text = text.substr(b, i - b);
    } else if (c == '"' || wide_string) {
      if (wide_string) ++i;
      ++i;
      t.kind = Tok::String;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i];
        if (d == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {  // "" stands for one quote
            t.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (d != '\\') {
          t.text += d;
          ++i;
          continue;
        }
        if (i + 1 >= text.size()) break;
        char e = text[i + 1];
        i += 2;
        switch (e) {
          case 'n':
            t.text += '\n';
            break;
          case 't':
            t.text += '\t';
            break;
          case 'r':
            t.text += '\r';
            break;
          case 'a':
            t.text += '\a';
            break;
          case '\\':
            t.text += '\\';
            break;
          case '"':
            t.text += '"';
            break;
          case 'x': {
            std::uint32_t v = 0;
            int n = 0;
            // "\x41BC" is A followed by BC, while L"\x41BC" is the one character U+41BC.
            const int max_digits = wide_string ? 4 : 2;
            while (n < max_digits && i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
              char d2 = text[i++];
              v = v * 16 + static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(d2))
                                                          ? d2 - '0'
                                                          : std::tolower(static_cast<unsigned char>(d2)) - 'a' + 10);
              ++n;
            }
            if (n == 0) m_diag.fatal(loc, "\\x without hexadecimal digits");
            append_utf8(t.text, v);
            break;
          }
          default:
            if (e >= '0' && e <= '7') {
              std::uint32_t v = static_cast<std::uint32_t>(e - '0');
              int n = 1;
              // Takes up to three octal digits, the first already held in e: \101 is 64 + 0 + 1 =
              // 65, or A.
              while (n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                v = v * 8 + static_cast<std::uint32_t>(text[i++] - '0');
                ++n;
              }
              append_utf8(t.text, v);
            } else {
              m_diag.fatal(loc, std::string("unknown escape \\") + e + " in a string");
            }
        }
      }
      if (!closed) m_diag.fatal(loc, "string not closed on its line");
    } else {
      static const char* const two_char[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
      std::string op(1, c);
      // A two-character operator wins over its first character, so << is not read as two <. A
      // single = matches neither this list nor the one below and is refused.
      for (const char* tc : two_char)
        if (text.compare(i, 2, tc) == 0) op = tc;
      if (op.size() == 1 && std::string(",|&+-~()!{}<>*/%^").find(c) == std::string::npos) {
        if (static_cast<unsigned char>(c) >= 0x80) m_diag.fatal(loc, "text outside a string must be ASCII");
        m_diag.fatal(loc, std::string("unexpected character '") + c + "'");
      }
      i += op.size();
      t.kind = Tok::Punct;
      t.text = op;
    }
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace rc
