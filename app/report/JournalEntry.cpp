#include "report/JournalEntry.h"

#include <cstdint>

namespace report {
namespace {

// A reader over one line of JSON, as much of JSON as journalctl writes: an object whose values
// are strings, numbers, null or arrays of numbers.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JournalEntry object() {
    JournalEntry entry;
    expect('{');
    if (take('}')) return end(std::move(entry));
    do {
      std::string name = string();
      expect(':');
      entry[std::move(name)] = value();
    } while (take(','));
    expect('}');
    return end(std::move(entry));
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw EntryError("at character " + std::to_string(at_ + 1) + ": " + what);
  }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool take(char c) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("expected '") + c + "'");
  }
  JournalEntry end(JournalEntry entry) {
    skipSpace();
    if (at_ != text_.size()) fail("text after the entry");
    return entry;
  }

  std::string value() {
    skipSpace();
    if (at_ >= text_.size()) fail("expected a value");
    const char c = text_[at_];
    if (c == '"') return string();
    if (c == '[') return bytes();
    if (text_.substr(at_, 4) == "null") {
      at_ += 4;
      return {};
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    fail("expected a string, a number, null or an array of bytes");
  }

  std::string number() {
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    while (at_ < text_.size() &&
           std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) {
      ++at_;
    }
    return std::string(text_.substr(start, at_ - start));
  }

  std::string bytes() {
    expect('[');
    std::string out;
    if (take(']')) return out;
    do {
      skipSpace();
      const std::string digits = number();
      if (digits.empty() || digits.size() > 3 ||
          digits.find_first_not_of("0123456789") != std::string::npos) {
        fail("expected a byte");
      }
      const int byte = std::stoi(digits);
      if (byte > 255) fail("expected a byte");
      out += static_cast<char>(byte);
    } while (take(','));
    expect(']');
    return out;
  }

  std::uint32_t hex4() {
    if (at_ + 4 > text_.size()) fail("expected four hexadecimal digits");
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= std::uint32_t(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= std::uint32_t(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= std::uint32_t(c - 'A' + 10);
      } else {
        fail("expected four hexadecimal digits");
      }
    }
    return code;
  }

  static void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string string() {
    expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) fail("unterminated string");
      switch (const char escaped = text_[at_++]) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = hex4();
          if (code >= 0xD800 && code < 0xDC00) {
            if (text_.substr(at_, 2) != "\\u") fail("a lone surrogate");
            at_ += 2;
            const std::uint32_t low = hex4();
            if (low < 0xDC00 || low >= 0xE000) fail("a lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            fail("a lone surrogate");
          }
          appendUtf8(out, code);
          break;
        }
        default:
          fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

JournalEntry parseJournalLine(std::string_view line) { return Reader(line).object(); }

std::optional<std::string_view> fieldOf(const JournalEntry& entry, std::string_view field) {
  const auto found = entry.find(field);
  if (found == entry.end()) return std::nullopt;
  return found->second;
}

}  // namespace report
