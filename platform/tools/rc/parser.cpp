/*
 * Turns the token stream of one script into entries of the shared ResourceSet, by recursive
 * descent with one token of lookahead in m_tok. run() reads statement after statement; statement()
 * picks the reader by the leading keyword or, for "name TYPE", by a row of kResourceTypes. A
 * reader leaves m_tok on the first token after what it consumed, and the next one starts there.
 * m_langid carries the current language between statements, and language() finds or creates the
 * entry that receives the results. Syntax errors leave run() as Fatal, while a duplicate string is
 * reported and parsing goes on.
 */
#include "parser.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace rc {
namespace {

// The length test comes first, so "DIALOG" does not match "DIALOGEX". toupper is undefined for
// negative values, which a plain char may hold for UTF-8 bytes, hence the casts.
bool iequals(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Pads to at least four digits, so language 0x409 shows as 0x0409. Eight digits, the most a 32-bit
// value needs, still fit the buffer.
std::string hex4(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
  return buf;
}

std::string describe(const Token& t) {
  switch (t.kind) {
    case Tok::End:
      return "the end of the file";
    case Tok::String:
      return "a string";
    case Tok::Pragma:
      return "#pragma " + t.text;
    default:
      return "'" + t.text + "'";
  }
}

// Writes the low byte first and drops everything above bit 15. A DWORD therefore takes two calls,
// the second with v >> 16: 0x00010002 becomes 02 00 01 00.
void put_word(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

// Keywords are compared whole, so the order of the rows does not affect which handler runs. A
// handler is called with its keyword already consumed. The same rows supply the list of supported
// statements in the error for an unknown type.
const Parser::ResourceType Parser::kResourceTypes[] = {
    {"VERSIONINFO", &Parser::versioninfo},
    {"MENU", &Parser::menu},
    {"ACCELERATORS", &Parser::accelerators},
    {"DIALOGEX", &Parser::dialogex},
    {"DIALOG", &Parser::dialog},
    {"BITMAP", &Parser::bitmap},
    {"ICON", &Parser::icon},
    {"CURSOR", &Parser::cursor},
    {"TOOLBAR", &Parser::toolbar},
    {"DLGINIT", &Parser::dlginit},
};

// Keeps references to pp, diag and out, which must outlive the parser. No token is read before
// run().
Parser::Parser(Preprocessor& pp, Diagnostics& diag, ResourceSet& out, std::string script)
    : m_pp(pp), m_diag(diag), m_out(out), m_script(std::move(script)) {}

void Parser::run() {
  // Loads the first token; every test below looks at m_tok and relies on it being filled.
  advance();
  while (m_tok.kind != Tok::End) statement();
}

void Parser::advance() { m_tok = m_pp.next(); }

bool Parser::at_keyword(const char* keyword) const { return m_tok.kind == Tok::Ident && iequals(m_tok.text, keyword); }

bool Parser::at_punct(const char* p) const { return m_tok.kind == Tok::Punct && m_tok.text == p; }

bool Parser::accept_punct(const char* p) {
  if (!at_punct(p)) return false;
  advance();
  return true;
}

void Parser::expect_punct(const char* p, const char* what) {
  if (!accept_punct(p)) unexpected(std::string("'") + p + "' " + what);
}

void Parser::expect_begin(const char* what) {
  if (at_keyword("BEGIN") || at_punct("{")) {
    advance();
    return;
  }
  unexpected(std::string("BEGIN ") + what);
}

// Returns false at the end of the file too, so a loop over a block has to stop at Tok::End itself.
bool Parser::accept_end() {
  if (at_keyword("END") || at_punct("}")) {
    advance();
    return true;
  }
  return false;
}

// Reports the current token as the one found, so it must be called before advancing past the
// offending token.
void Parser::unexpected(const std::string& wanted) {
  m_diag.fatal(m_tok.loc, "expected " + wanted + ", found " + describe(m_tok));
}

Language& Parser::language(std::uint16_t langid) {
  // An entry is filled in once, when its language is first used; later scripts that share the set
  // add to the same entry and leave its script name alone.
  auto [it, inserted] = m_out.languages.try_emplace(langid);
  if (inserted) {
    it->second.langid = langid;
    it->second.code_page = code_page_of(langid);
    it->second.script = m_script;
  }
  return it->second;
}

// --- Expressions: | and & over + and -, over unary ~ - NOT ------------------

Parser::Value Parser::expression() {
  // Each level calls the next tighter one, so 1 | 6 & 3 + 1 reads as 1 | (6 & (3 + 1)), which is
  // 5.
  Value v = and_expression();
  while (accept_punct("|")) {
    Value r = and_expression();
    v.value |= r.value;
    // One long operand makes the whole result long. In VERSIONINFO data this decides whether the
    // number takes two bytes or four.
    v.is_long |= r.is_long;
  }
  return v;
}

Parser::Value Parser::and_expression() {
  Value v = additive();
  while (accept_punct("&")) {
    Value r = additive();
    v.value &= r.value;
    v.is_long |= r.is_long;
  }
  return v;
}

Parser::Value Parser::additive() {
  // Looping instead of recursing on the right keeps subtraction left to right: 5 - 2 - 1 is 2. The
  // arithmetic is unsigned 32-bit and wraps around.
  Value v = unary();
  for (;;) {
    if (accept_punct("+")) {
      Value r = unary();
      v.value += r.value;
      v.is_long |= r.is_long;
    } else if (accept_punct("-")) {
      Value r = unary();
      v.value -= r.value;
      v.is_long |= r.is_long;
    } else {
      return v;
    }
  }
}

Parser::Value Parser::unary() {
  bool complement = at_keyword("NOT");
  if (complement) advance();
  // After NOT the short circuit keeps accept_punct from running, so in NOT ~5 the ~ is left for
  // the recursive call and both complements are applied. The operand is a unary one: NOT 1 | 2
  // means (NOT 1) | 2.
  if (complement || accept_punct("~")) {
    Value v = unary();
    v.value = ~v.value;
    return v;
  }
  if (accept_punct("-")) {
    Value v = unary();
    // Negation wraps, so -1 becomes 0xFFFFFFFF and keeps the width of its operand; as version
    // data, a -1 that is not long is written as the WORD FF FF.
    v.value = 0u - v.value;
    return v;
  }
  if (accept_punct("(")) {
    Value v = expression();
    expect_punct(")", "to close the expression");
    return v;
  }
  if (m_tok.kind == Tok::Number) {
    Value v{m_tok.number, m_tok.is_long};
    advance();
    return v;
  }
  if (m_tok.kind == Tok::Ident) m_diag.fatal(m_tok.loc, "undefined identifier " + m_tok.text);
  unexpected("a number");
}

std::uint16_t Parser::id_value(const char* what) {
  // Taken before expression() moves m_tok on, so that a range error points at the start of the
  // value.
  Location loc = m_tok.loc;
  Value v = expression();
  // The value is unsigned, so a negative id fails here as well: -1 is reported as 4294967295.
  if (v.value > 0xFFFF)
    m_diag.fatal(loc, std::string(what) + " " + std::to_string(v.value) + " is out of range 0..65535");
  return static_cast<std::uint16_t>(v.value);
}

std::string Parser::string_literal(const std::string& what) {
  if (m_tok.kind != Tok::String) unexpected(what);
  std::string s = m_tok.text;
  advance();
  return s;
}

// Options between a resource's keyword and its BEGIN: memory flags (ignored,
// they mean nothing here), LANGUAGE, CHARACTERISTICS and VERSION.
void Parser::resource_options(std::uint16_t* langid) {
  static const char* const kMemoryFlags[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",
                                             "PURE",        "IMPURE",  "SHARED",     "NONSHARED"};
  // Options may come in any order and number; the first token that is not one ends the loop and
  // stays current. With a null langid, LANGUAGE is not an option and ends it too.
  for (;;) {
    bool flag = false;
    for (const char* f : kMemoryFlags) flag = flag || at_keyword(f);
    if (flag) {
      advance();
    } else if (at_keyword("LANGUAGE") && langid) {
      advance();
      std::uint16_t primary = id_value("language");
      expect_punct(",", "between the primary and the sub-language");
      std::uint16_t sub = id_value("sub-language");
      *langid = static_cast<std::uint16_t>((sub << 10) | primary);
    } else if (at_keyword("CHARACTERISTICS") || at_keyword("VERSION")) {
      advance();
      expression();
    } else {
      return;
    }
  }
}

// --- Statements --------------------------------------------------------------

void Parser::statement() {
  if (m_tok.kind == Tok::Pragma) {
    // A copy is needed because advance() overwrites m_tok, while fallback_pragma still reads the
    // arguments.
    Token t = m_tok;
    advance();
    fallback_pragma(t);
    return;
  }
  if (at_keyword("LANGUAGE")) return language_statement();
  if (at_keyword("STRINGTABLE")) return stringtable_statement();

  // "name TYPE ...": a numbered or named resource.
  Location loc = m_tok.loc;
  ResourceName name;
  if (m_tok.kind == Tok::Number) {
    if (m_tok.number > 0xFFFF) m_diag.fatal(loc, "resource id " + std::to_string(m_tok.number) + " is out of range");
    name.id = m_tok.number;
  } else if (m_tok.kind == Tok::Ident) {
    name.text = m_tok.text;
    // Names are stored in capitals so that spellings differing only in ASCII case give the same
    // name: MainMenu becomes MAINMENU.
    for (auto& c : name.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else {
    unexpected("a resource statement");
  }
  advance();
  if (m_tok.kind != Tok::Ident) unexpected("the type of resource " + name.display());
  for (const auto& type : kResourceTypes) {
    if (at_keyword(type.keyword)) {
      advance();
      (this->*type.handler)(name, loc);
      return;
    }
  }
  // Any other type followed by a file name is a user-defined type.
  Token type = m_tok;
  advance();
  resource_options(nullptr);
  if (m_tok.kind == Tok::String) return user_resource(name, type, loc);
  // Puts the type token back so that the error names it and its line, not whatever follows the
  // options.
  m_tok = type;
  std::string supported = "LANGUAGE, STRINGTABLE";
  for (const auto& type : kResourceTypes) supported += std::string(", ") + type.keyword;
  m_diag.fatal(m_tok.loc, "unknown resource statement " + m_tok.text + " (resource " + name.display() +
                              "); this compiler understands " + supported);
}

void Parser::language_statement() {
  Location loc = m_tok.loc;
  advance();
  std::uint16_t primary = id_value("language");
  expect_punct(",", "between the primary and the sub-language");
  std::uint16_t sub = id_value("sub-language");
  // The sub-language sits above the ten bits of the primary one: 0x11 and 0x01 give 0x0411.
  // code_page_of looks only at the low ten bits, so the sub-language does not affect the check
  // below.
  std::uint16_t langid = static_cast<std::uint16_t>((sub << 10) | primary);
  if (!code_page_of(langid)) m_diag.fatal(loc, "no ANSI code page is known for language " + hex4(langid));
  // Only the current language changes here; the set gets an entry once something is stored for it.
  m_langid = langid;
}

void Parser::stringtable_statement() {
  advance();
  // A LANGUAGE option changes this copy only, so it holds for this table and not for the
  // statements after it. The code page is checked after the options for the same reason.
  std::uint16_t langid = m_langid;
  resource_options(&langid);
  if (!code_page_of(langid)) m_diag.fatal(m_tok.loc, "no ANSI code page is known for language " + hex4(langid));
  Language& lang = language(langid);
  expect_begin("after STRINGTABLE");
  while (!accept_end()) {
    if (m_tok.kind == Tok::Pragma) {
      Token t = m_tok;
      advance();
      fallback_pragma(t);
      continue;
    }
    // Without this test id_value would complain about a missing number instead of the missing END.
    if (m_tok.kind == Tok::End) unexpected("END of the STRINGTABLE");
    Location loc = m_tok.loc;
    std::uint16_t id = id_value("string id");
    accept_punct(",");
    std::string text = string_literal("the text of string " + std::to_string(id));
    // try_emplace keeps the first definition, and the error can name its place.
    auto [it, inserted] = lang.strings.try_emplace(id, StringResource{std::move(text), loc});
    if (!inserted)
      m_diag.error(loc, "string " + std::to_string(id) + " is defined twice in language " + hex4(langid) +
                            " (first at " + to_string(it->second.loc) + ")");
  }
}

void Parser::fallback_pragma(const Token& t) {
  // English is what the others fall back to, so a mark there is refused; the error does not stop
  // parsing.
  if (is_english(m_langid)) {
    m_diag.error(t.loc, "#pragma fallback belongs in a script of another language than English");
    return;
  }
  Language& lang = language(m_langid);
  // A leading MENU or ACCELERATORS names the type of the ids that follow.
  std::map<std::uint16_t, Location>* marks = &lang.fallbacks;
  std::string usage = "#pragma fallback takes string ids separated by commas";
  std::size_t first = 0;
  if (!t.args.empty() && t.args[0].kind == Tok::Ident && (iequals(t.args[0].text, "MENU") ||
                                                          iequals(t.args[0].text, "ACCELERATORS"))) {
    bool menus = iequals(t.args[0].text, "MENU");
    marks = menus ? &lang.menu_fallbacks : &lang.accelerator_fallbacks;
    usage = std::string("#pragma fallback(") + (menus ? "MENU" : "ACCELERATORS") +
            ", ...) takes resource ids separated by commas";
    if (t.args.size() < 2 || t.args[1].kind != Tok::Punct || t.args[1].text != ",") m_diag.fatal(t.loc, usage);
    first = 2;
  }
  // Ids and commas must alternate: "1, 2" passes, while "1 2", "1," and an empty list end in the
  // usage error. An id marked twice keeps its first location.
  bool expect_id = true;
  for (std::size_t i = first; i < t.args.size(); ++i) {
    const Token& a = t.args[i];
    if (expect_id && a.kind == Tok::Number && a.number <= 0xFFFF) {
      marks->try_emplace(static_cast<std::uint16_t>(a.number), t.loc);
      expect_id = false;
    } else if (!expect_id && a.kind == Tok::Punct && a.text == ",") {
      expect_id = true;
    } else if (a.kind == Tok::Ident) {
      m_diag.fatal(t.loc, "undefined identifier " + a.text + " in #pragma fallback");
    } else {
      m_diag.fatal(t.loc, usage);
    }
  }
  if (expect_id) m_diag.fatal(t.loc, usage);
}

// --- VERSIONINFO -----------------------------------------------------------

void Parser::versioninfo(const ResourceName& name, const Location& loc) {
  VersionInfo info;
  info.name = name;
  info.loc = loc;
  for (;;) {
    if (at_keyword("FILEVERSION") || at_keyword("PRODUCTVERSION")) {
      std::uint16_t* parts = at_keyword("FILEVERSION") ? info.file_version : info.product_version;
      advance();
      for (int i = 0; i < 4; ++i) {
        // Parts left out stay 0: FILEVERSION 1, 2 gives 1, 2, 0, 0.
        if (i > 0 && !accept_punct(",")) break;
        parts[i] = id_value("version part");
      }
    } else if (at_keyword("FILEFLAGSMASK")) {
      advance();
      info.flags_mask = expression().value;
    } else if (at_keyword("FILEFLAGS")) {
      advance();
      info.flags = expression().value;
    } else if (at_keyword("FILEOS")) {
      advance();
      info.os = expression().value;
    } else if (at_keyword("FILETYPE")) {
      advance();
      info.type = expression().value;
    } else if (at_keyword("FILESUBTYPE")) {
      advance();
      info.subtype = expression().value;
    } else if (at_keyword("BEGIN") || at_punct("{")) {
      // BEGIN is left in place for expect_begin below.
      break;
    } else if (m_tok.kind == Tok::Ident) {
      m_diag.fatal(m_tok.loc, "unknown VERSIONINFO statement " + m_tok.text);
    } else {
      unexpected("BEGIN of the VERSIONINFO");
    }
  }
  expect_begin("of the VERSIONINFO");
  version_items(info.blocks, "VERSIONINFO");
  // Stored only after the closing END has been read, so a syntax error leaves no half-read block
  // in the set.
  language(m_langid).versions.push_back(std::move(info));
}

// BLOCK "key" BEGIN ... END and VALUE "key", data... until the END of the
// enclosing block.
void Parser::version_items(std::vector<VersionNode>& into, const char* what) {
  while (!accept_end()) {
    VersionNode node;
    node.loc = m_tok.loc;
    if (at_keyword("BLOCK")) {
      advance();
      node.key = string_literal("the name of the BLOCK");
      node.is_block = true;
      node.is_text = true;
      expect_begin("of the BLOCK");
      // Nested blocks recurse, and the inner call consumes the END that belongs to this BLOCK.
      version_items(node.children, "BLOCK");
    } else if (at_keyword("VALUE")) {
      advance();
      node.key = string_literal("the name of the VALUE");
      bool any_text = false, any_number = false;
      while (accept_punct(",")) {
        if (m_tok.kind == Tok::String) {
          // Strings separated by commas are joined with nothing between them.
          node.text += m_tok.text;
          any_text = true;
          advance();
        } else {
          Value v = expression();
          // A number that is not long gives one WORD: 0x0409, 1252 is written as 09 04 E4 04.
          put_word(node.binary, v.value);
          if (v.is_long) put_word(node.binary, v.value >> 16);
          any_number = true;
        }
      }
      if (any_text && any_number) m_diag.fatal(node.loc, "VALUE " + node.key + " mixes text and numbers");
      // A VALUE without any data counts as empty text, not as empty binary.
      node.is_text = any_text || !any_number;
      // "text\0": the terminating NUL is written anyway.
      if (!node.text.empty() && node.text.back() == '\0') node.text.pop_back();
    } else if (m_tok.kind == Tok::End) {
      unexpected(std::string("END of the ") + what);
    } else {
      m_diag.fatal(m_tok.loc, "expected BLOCK or VALUE in the " + std::string(what) + ", found " + describe(m_tok));
    }
    into.push_back(std::move(node));
  }
}

}  // namespace rc
