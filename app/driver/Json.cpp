/*
 * Holds JSON values in memory, turns them into compact text and reads text back into them. A value
 * carries a kind tag, and the checked accessors throw when the tag differs from what the caller
 * asks for. Writing walks the tree recursively into one string with no added spaces or line
 * breaks, which lets a driver reply stay on one line. Reading is a recursive descent over a single
 * shared position, building containers through the same `set` and `push` that callers use. Syntax
 * errors travel as exceptions inside the parser and come out as an empty optional with a message.
 */
#include "app/driver/Json.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/compat/CharConv.h"

namespace tg::json {

Value::Value(double v) {
  // JSON has no NaN or infinity.
  if (std::isfinite(v)) {
    // The kind is set only for a finite number, which is what lets `asInt` and `writeNumber` do
    // without a NaN check.
    kind_ = Kind::Number;
    number_ = v;
  }
}

Value::Value(float v) {
  if (!std::isfinite(v)) return;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // The widened value stands in if the text conversion fails.
  double d = v;
  if (ec == std::errc{}) std::from_chars(buf, end, d);
  kind_ = Kind::Number;
  number_ = d;
}

namespace {
// A logic error, because asking for the wrong kind is a caller's mistake; the parser's own
// `runtime_error` handler does not catch it.
[[noreturn]] void wrongKind(const char* wanted) {
  throw std::logic_error(std::string("json value is not ") + wanted);
}
}  // namespace

bool Value::asBool() const {
  if (kind_ != Kind::Bool) wrongKind("a bool");
  return bool_;
}
double Value::asNumber() const {
  if (kind_ != Kind::Number) wrongKind("a number");
  return number_;
}
int Value::asInt() const {
  // A number read from a text may be any size: converting one past an int's range is undefined.
  const double d = asNumber();
  if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(d);
}
// The reference points into this value and must not outlive it; the same holds for `asArray` and
// `asObject`.
const std::string& Value::asString() const {
  if (kind_ != Kind::String) wrongKind("a string");
  return string_;
}
const Value::Array& Value::asArray() const {
  if (kind_ != Kind::Array) wrongKind("an array");
  return array_;
}
const Value::Object& Value::asObject() const {
  if (kind_ != Kind::Object) wrongKind("an object");
  return object_;
}

// Counts members or elements. Any other kind, strings and null included, ends in the throw from
// `asArray`.
size_t Value::size() const {
  if (kind_ == Kind::Object) return object_.size();
  return asArray().size();
}

const Value& Value::operator[](size_t i) const {
  // `at` checks the bound, so an index past the end throws `std::out_of_range`.
  return asArray().at(i);
}

// A linear search that tells an absent key (null pointer) from a value that is not an object
// (throws). The pointer leads into this object's storage, so don't keep it across a later `set`.
const Value* Value::find(const std::string& key) const {
  for (const Member& m : asObject())
    if (m.first == key) return &m.second;
  return nullptr;
}

const Value& Value::operator[](const std::string& key) const {
  if (const Value* v = find(key)) return *v;
  throw std::out_of_range("json object has no member " + key);
}

Value& Value::push(Value v) {
  if (kind_ != Kind::Array) wrongKind("an array");
  array_.push_back(std::move(v));
  return *this;
}

// Replaces the value of an existing key in its old place, otherwise appends, so keys stay unique
// and keep the order of their first insertion. Reading {"a":1,"b":2,"a":3} therefore gives a = 3,
// then b = 2. Returns the value itself for chaining.
Value& Value::set(const std::string& key, Value v) {
  if (kind_ != Kind::Object) wrongKind("an object");
  for (Member& m : object_)
    if (m.first == key) {
      m.second = std::move(v);
      return *this;
    }
  object_.emplace_back(key, std::move(v));
  return *this;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Bool:
      return a.bool_ == b.bool_;
    case Value::Kind::Number:
      return a.number_ == b.number_;
    case Value::Kind::String:
      return a.string_ == b.string_;
    case Value::Kind::Array:
      return a.array_ == b.array_;
    case Value::Kind::Object:
      // Members are compared in order, so two objects with the same members set in a different
      // order are unequal.
      return a.object_ == b.object_;
  }
  return false;
}

// --- writing ---

namespace {

// Encodes one code point in one to four bytes; U+20AC becomes E2 82 AC. It checks nothing itself:
// `string` has already refused lone surrogates, and a surrogate pair cannot exceed 0x10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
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

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(const std::string& s, size_t i) {
  auto byte = [&](size_t j) { return static_cast<unsigned char>(s[j]); };
  unsigned char c = byte(i);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end on a sequence cut short.
  if (i + n > s.size()) return 0;
  for (size_t j = 1; j < n; ++j) {
    if ((byte(i + j) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + j) & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // `kMin` is indexed by the sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
  // must reach, and is refused.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void writeNumber(std::string& out, double d) {
  char buf[32];
  // Whole numbers print without a fraction or exponent, as counts and frame numbers should.
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    // Below 1e15 a whole double is exact and fits a long long, so the cast loses nothing; negative
    // zero prints as 0.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
    (void)ec;
    out.append(buf, end);
    return;
  }
  // The shortest text that reads back as the same double. It needs at most 24 characters, so the
  // buffer suffices and the error code can be ignored.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  (void)ec;
  out.append(buf, end);
}

void writeValue(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += v.asBool() ? "true" : "false";
      break;
    case Value::Kind::Number:
      writeNumber(out, v.asNumber());
      break;
    case Value::Kind::String:
      out += quote(v.asString());
      break;
    case Value::Kind::Array: {
      out += '[';
      bool first = true;
      for (const Value& e : v.asArray()) {
        if (!first) out += ',';
        first = false;
        writeValue(out, e);
      }
      out += ']';
      break;
    }
    case Value::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, e] : v.asObject()) {
        if (!first) out += ',';
        first = false;
        out += quote(key);
        out += ':';
        writeValue(out, e);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = utf8Length(s, i);
    // Each bad byte is replaced on its own and the scan resumes at the next one, so the output
    // stays valid UTF-8 whatever the input: a lone E2 82 gives two replacement escapes.
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string write(const Value& v) {
  std::string out;
  writeValue(out, v);
  return out;
}

// --- reading ---

namespace {

class Parser {
 public:
  // Keeps a reference, so the text must outlive the parser.
  explicit Parser(const std::string& text) : s_(text) {}

  // Accepts exactly one value with optional space around it. `error` may be null and is written
  // only on failure.
  std::optional<Value> document(std::string* error) {
    try {
      skipSpace();
      Value v = value(0);
      skipSpace();
      if (pos_ != s_.size()) fail("text after the value");
      return v;
    } catch (const std::runtime_error& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

 private:
  // Deep nesting is refused rather than allowed to exhaust the stack.
  static constexpr int kMaxDepth = 256;

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(what + " at offset " + std::to_string(pos_));
  }
  bool atEnd() const { return pos_ >= s_.size(); }
  // The end of the text reads as a NUL, which matches no expected character, so callers need no
  // separate end check.
  char peek() const { return atEnd() ? '\0' : s_[pos_]; }
  void skipSpace() {
    while (!atEnd() &&
           (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
      ++pos_;
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  void literal(const char* word) {
    for (const char* p = word; *p; ++p) expect(*p);
  }

  Value value(int depth) {
    // The outermost value has depth 0, so 257 nested arrays are read and a 258th is refused.
    if (depth > kMaxDepth) fail("nesting too deep");
    switch (peek()) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return Value(string());
      case 't':
        literal("true");
        return Value(true);
      case 'f':
        literal("false");
        return Value(false);
      case 'n':
        literal("null");
        return Value();
      default:
        // Whatever starts no other value lands here, so a stray character or the end of the text
        // is reported as "expected a value".
        return number();
    }
  }

  Value object(int depth) {
    expect('{');
    Value out = Value::object();
    skipSpace();
    if (peek() == '}') {
      ++pos_;
      return out;
    }
    while (true) {
      skipSpace();
      // After a comma this also refuses a closing brace, so {"a":1,} is an error; in `array`, [1,]
      // fails likewise in `value`.
      if (peek() != '"') fail("expected a key");
      std::string key = string();
      skipSpace();
      expect(':');
      skipSpace();
      out.set(key, value(depth + 1));
      skipSpace();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect('}');
      return out;
    }
  }

  Value array(int depth) {
    expect('[');
    Value out = Value::array();
    skipSpace();
    if (peek() == ']') {
      ++pos_;
      return out;
    }
    while (true) {
      skipSpace();
      out.push(value(depth + 1));
      skipSpace();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect(']');
      return out;
    }
  }

  uint32_t hex4() {
    // Checked once for all four digits, which lets the loop index without looking for the end.
    if (pos_ + 4 > s_.size()) fail("short \\u escape");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        v |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        v |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        fail("bad \\u escape");
      }
    }
    return v;
  }

  std::string string() {
    expect('"');
    std::string out;
    while (true) {
      if (atEnd()) fail("unterminated string");
      unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) fail("control character in string");
      // Bytes of 0x80 and above are copied unchecked; malformed UTF-8 is replaced only when
      // `quote` writes the string.
      if (c != '\\') {
        out += static_cast<char>(c);
        ++pos_;
        continue;
      }
      ++pos_;
      if (atEnd()) fail("unterminated escape");
      char e = s_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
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
          uint32_t cp = hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by its low half.
            if (pos_ + 2 > s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u')
              fail("lone surrogate");
            pos_ += 2;
            uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail("lone surrogate");
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          fail("bad escape");
      }
    }
  }

  // Walks the JSON grammar first and converts afterwards, since `from_chars` alone would take
  // forms that JSON forbids, such as "inf" or "01".
  Value number() {
    size_t start = pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (!atEnd() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    if (peek() == '-') ++pos_;
    // A leading zero stands alone: in "01" the number ends after the 0, and the 1 is then refused
    // as text after the value.
    if (peek() == '0') {
      ++pos_;
    } else if (digits() == 0) {
      fail("expected a value");
    }
    if (peek() == '.') {
      ++pos_;
      if (digits() == 0) fail("expected a digit");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (digits() == 0) fail("expected a digit");
    }
    double d = 0;
    auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, d);
    // A well-formed number too large for a double, such as 1e999, is refused rather than stored as
    // infinity.
    if (ec != std::errc{} || end != s_.data() + pos_) fail("number out of range");
    return Value(d);
  }

  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<Value> parse(const std::string& text, std::string* error) {
  return Parser(text).document(error);
}

}  // namespace tg::json
