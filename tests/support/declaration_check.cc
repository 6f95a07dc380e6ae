// SPDX-License-Identifier: MIT
#include "support/declaration_check.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

enum class Kind { Ident, Number, String, Punct };

// For a `String`, `Text` is the decoded value without quotes. `K` is what tells the string '('
// from the parenthesis.
struct Token {
  Kind K;
  std::string Text;
  int Line;
};

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigitChar(c);
}

// Pascal names ignore case, so names are compared and stored in this form.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string At(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// One string constant from `i`: quoted pieces (apostrophes doubled inside)
// and character codes (#0), with nothing between them. A raw NUL inside the
// quotes is a fault: the compiler reads it as a blank, so the string would
// not hold the byte.
std::string LexString(std::string_view line, int number, std::size_t& i, std::string& value) {
  // Each turn takes one piece, and pieces that touch join into one value: 'It''s'#0 gives It's
  // followed by a NUL.
  while (i < line.size() && (line[i] == '\'' || line[i] == '#')) {
    if (line[i] == '#') {
      std::size_t start = ++i;
      while (i < line.size() && IsDigitChar(line[i])) ++i;
      // `i` has already passed the #, so an unmoved `i` means that no digit followed.
      if (i == start) return At(number, "a # without a character code");
      int code = std::stoi(std::string(line.substr(start, i - start)));
      if (code > 255) return At(number, "a character code above 255");
      value += static_cast<char>(code);
      continue;
    }
    for (++i;; ++i) {
      if (i >= line.size()) return At(number, "a string literal is not closed");
      if (line[i] == '\0') return At(number, "a NUL byte inside a string literal");
      if (line[i] != '\'') {
        value += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == '\'') {
        // Two apostrophes stand for one. The extra step skips the second, which would otherwise be
        // taken as the closing quote.
        value += '\'';
        ++i;
      } else {
        ++i;
        break;
      }
    }
  }
  return "";
}

// Splits one line into tokens; comments are dropped.
std::string LexLine(std::string_view line, int number, std::vector<Token>& tokens) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ') {
      ++i;
    } else if (c == '{') {
      // When no further `{` exists, the second search gives npos, which is larger than any
      // `close`, so the nesting test passes.
      std::size_t close = line.find('}', i + 1);
      if (close == std::string_view::npos) return At(number, "a { comment is not closed");
      // Nested comments (objfpc mode) would take this `{` as a new opening.
      if (line.find('{', i + 1) < close) return At(number, "a { inside a comment");
      i = close + 1;
    } else if (c == '\'' || c == '#') {
      std::string value;
      std::string fault = LexString(line, number, i, value);
      if (!fault.empty()) return fault;
      tokens.push_back({Kind::String, value, number});
    } else if (c == '(' && i + 1 < line.size() && line[i + 1] == '*') {
      // This has to be tested before the punctuation below, which would accept the `(` alone.
      return At(number, "(* opens a comment");
    } else if (IsIdentStart(c)) {
      std::size_t start = i;
      while (i < line.size() && IsIdentChar(line[i])) ++i;
      tokens.push_back({Kind::Ident, std::string(line.substr(start, i - start)), number});
    } else if (IsDigitChar(c)) {
      std::size_t start = i;
      while (i < line.size() && IsDigitChar(line[i])) ++i;
      if (i < line.size() && IsIdentStart(line[i])) return At(number, "a number runs into a name");
      tokens.push_back({Kind::Number, std::string(line.substr(start, i - start)), number});
    } else if (c == '.' && i + 1 < line.size() && line[i + 1] == '.') {
      // Only the pair is a token; a single dot falls through to the fault at the end.
      tokens.push_back({Kind::Punct, "..", number});
      i += 2;
    } else if (std::strchr(":;=()[],", c) != nullptr && c != 0) {
      // strchr also finds the terminator of its list, so without the test for 0 a NUL byte would
      // pass as punctuation.
      tokens.push_back({Kind::Punct, std::string(1, c), number});
      ++i;
    } else {
      return At(number, "character code " + std::to_string(static_cast<unsigned char>(c)) +
                            " outside comments and strings");
    }
  }
  return "";
}

// Past the end this is false, so callers can probe positions without checking the size. The
// comparison keeps case, and a string or number with the same text does not match.
bool Is(const std::vector<Token>& s, std::size_t i, std::string_view text) {
  return i < s.size() && s[i].Text == text && (s[i].K == Kind::Punct || s[i].K == Kind::Ident);
}

// The declarations of one block, checked statement by statement.
class Block {
 public:
  std::string Statement(const std::vector<Token>& s);
  std::string Finish(int line);

 private:
  std::string Declare(const Token& name);
  std::string Value(const Token& value);
  std::string ArrayConstant(const std::vector<Token>& s);

  // Holds from one statement to the next until another Var or Const changes it.
  bool InConst = false;
  std::set<std::string> Declared;
  // Only constants given as a plain number, by upper-case name. These are the names that may serve
  // as a value or as an array bound.
  std::map<std::string, long> Numbers;
  int FieldArrays = 0;
};

std::string Block::Declare(const Token& name) {
  if (name.K != Kind::Ident) return At(name.Line, "a declaration does not begin with a name");
  // The name is taken before its value is looked at, but it enters `Numbers` only afterwards, so
  // `A = A` is still refused.
  if (!Declared.insert(Upper(name.Text)).second) {
    return At(name.Line, name.Text + " is declared twice");
  }
  return "";
}

// A name passes only if it is True, False or already in `Numbers`. After `A = 3`, `B = A` passes,
// but `B` is not recorded, so `C = B` fails.
std::string Block::Value(const Token& value) {
  if (value.K == Kind::Number) return "";
  std::string name = Upper(value.Text);
  if (value.K == Kind::Ident && (name == "TRUE" || name == "FALSE" || Numbers.count(name))) {
    return "";
  }
  return At(value.Line, "the value " + value.Text + " is not a constant of the block");
}

// Name : Array [ 1 .. Bound ] of Type = ( e1 , ... , en )
std::string Block::ArrayConstant(const std::vector<Token>& s) {
  int line = s[0].Line;
  // Statement has checked positions 1 and 2. The size test comes before the direct accesses to
  // positions 4, 6 and 9, while Is guards its own.
  if (!(Is(s, 3, "[") && s.size() > 10 && s[4].Text == "1" && Is(s, 5, "..") &&
        s[6].K == Kind::Ident && Is(s, 7, "]") && Is(s, 8, "of") && s[9].K == Kind::Ident &&
        Is(s, 10, "=") && Is(s, 11, "(") && Is(s, s.size() - 1, ")"))) {
    return At(line, "an array constant of an unknown form");
  }
  auto bound = Numbers.find(Upper(s[6].Text));
  if (bound == Numbers.end()) return At(line, "the array bound " + s[6].Text + " is not defined");
  long count = 0;
  // Elements stand at 12, 14 and so on, with commas between and the closing parenthesis last. For
  // `(1,2)` the size is 16: positions 12 and 14 are counted, and the comma at 13 is checked
  // because another position follows it.
  for (std::size_t i = 12; i + 1 < s.size(); i += 2) {
    if (s[i].K != Kind::String && s[i].K != Kind::Number) {
      return At(s[i].Line, "an array element is not a literal");
    }
    ++count;
    if (i + 2 < s.size() && !Is(s, i + 1, ","))
      return At(s[i].Line, "array elements not separated");
  }
  // An empty list counts 0, so it matches only a bound of 0.
  if (count != bound->second) {
    return At(line, s[0].Text + " has " + std::to_string(count) + " elements, " + s[6].Text +
                        " is " + std::to_string(bound->second));
  }
  std::string boundName = Upper(s[6].Text);
  // Arrays bounded by a constant with this ending are counted here for Finish, which wants exactly
  // two in a block.
  if (boundName.size() >= 10 && boundName.compare(boundName.size() - 10, 10, "TBLFLDCNTC") == 0) {
    ++FieldArrays;
  }
  return "";
}

std::string Block::Statement(const std::vector<Token>& all) {
  std::vector<Token> s = all;
  // Var and Const have no semicolon of their own, so they arrive in front of the first declaration
  // they govern: `Const A = 3` sets the mode and leaves `A = 3`.
  while (!s.empty() && s[0].K == Kind::Ident &&
         (Upper(s[0].Text) == "VAR" || Upper(s[0].Text) == "CONST")) {
    InConst = Upper(s[0].Text) == "CONST";
    s.erase(s.begin());
  }
  if (s.empty()) return At(all.empty() ? 0 : all[0].Line, "an empty declaration");
  int line = s[0].Line;
  if (std::string fault = Declare(s[0]); !fault.empty()) return fault;
  if (!InConst) {
    if (s.size() == 3 && Is(s, 1, ":") && s[2].K == Kind::Ident) return "";
    return At(line, "a variable declaration of an unknown form");
  }
  if (s.size() == 3 && Is(s, 1, "=")) {
    if (std::string fault = Value(s[2]); !fault.empty()) return fault;
    // At most nine digits are converted, so stol cannot overflow.
    if (s[2].K == Kind::Number) Numbers[Upper(s[0].Text)] = std::stol(s[2].Text.substr(0, 9));
    return "";
  }
  // A typed constant is checked but not recorded in `Numbers`, so it cannot bound an array.
  if (s.size() == 5 && Is(s, 1, ":") && s[2].K == Kind::Ident && Is(s, 3, "=")) return Value(s[4]);
  if (s.size() > 2 && Is(s, 1, ":") && Is(s, 2, "Array")) return ArrayConstant(s);
  return At(line, "a constant declaration of an unknown form");
}

// Checks what is known only once the whole block has been read. The line reported is that of the
// end banner.
std::string Block::Finish(int line) {
  for (const auto& [name, value] : Numbers) {
    bool fieldCount = name.size() >= 10 && name.compare(name.size() - 10, 10, "TBLFLDCNTC") == 0;
    if (fieldCount && (value < 1 || value > 128)) return At(line, name + " is out of range");
  }
  if (FieldArrays != 2) return At(line, "the block has not its two field arrays");
  return "";
}

bool IsBanner(std::string_view line, std::string_view word) {
  return line.substr(0, 4) == "{---" && line.substr(4, word.size()) == word;
}

}  // namespace

std::string DeclarationFault(std::string_view text) {
  // With this settled, each search for a line end below succeeds, and `end + 1` never runs past
  // the text.
  if (!text.empty() && text.back() != '\n') return "the file does not end with a line end";
  std::unique_ptr<Block> block;
  std::vector<Token> tokens;
  int number = 0;
  int depth = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    ++number;
    if (line.size() > 255) return At(number, "longer than 255 characters");
    bool start = IsBanner(line, " Start "), finish = IsBanner(line, " End ");
    // The length is checked only after the opening words match, so other comments may have any
    // length up to the line limit.
    if ((start || finish) && (line.size() != 78 || line.back() != '}')) {
      return At(number, "a banner that is not 78 characters closed by }");
    }
    if (!block) {
      if (start) {
        block = std::make_unique<Block>();
      } else if (!line.empty()) {
        return At(number, "text outside a declaration block");
      }
      // Outside a block only empty lines and start banners get this far; neither reaches the
      // lexer.
      continue;
    }
    if (start) return At(number, "a block starts inside a block");
    if (finish) {
      // Tokens still waiting here belong to a declaration without its semicolon.
      if (!tokens.empty() || depth != 0) return At(number, "a declaration is not closed");
      if (std::string fault = block->Finish(number); !fault.empty()) return fault;
      block.reset();
      continue;
    }
    // Each line is lexed alone, but its tokens join those of earlier lines in `tokens`, so a
    // declaration may span several lines.
    std::vector<Token> lineTokens;
    if (std::string fault = LexLine(line, number, lineTokens); !fault.empty()) return fault;
    for (Token& token : lineTokens) {
      if (token.K == Kind::Punct && token.Text == "(") ++depth;
      // `depth` goes down only when the token is a closing parenthesis, because the tests before
      // it short-circuit.
      if (token.K == Kind::Punct && token.Text == ")" && --depth < 0) {
        return At(number, "a ) without its (");
      }
      if (token.K == Kind::Punct && token.Text == ";") {
        if (depth != 0) return At(number, "a ; inside parentheses");
        // The semicolon ends the statement and is not passed on, so Statement can tell the forms
        // apart by their exact token counts.
        if (std::string fault = block->Statement(tokens); !fault.empty()) return fault;
        tokens.clear();
        continue;
      }
      tokens.push_back(std::move(token));
    }
  }
  if (block) return "the last block has no end banner";
  return "";
}
