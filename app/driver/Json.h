#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tg::json {

// A JSON value: null, a bool, a number, a string, an array or an object. Objects keep their keys
// in insertion order, so that replies read in the order the driver's protocol lists them.
class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : kind_(Kind::Bool), bool_(b) {}
  Value(int v) : kind_(Kind::Number), number_(v) {}
  Value(long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(long long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(unsigned v) : kind_(Kind::Number), number_(v) {}
  Value(unsigned long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(unsigned long long v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
  Value(double v);
  // A float is written as its shortest decimal form (0.3f reads 0.3, not 0.30000001192092896).
  Value(float v);
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Value(Array a) : kind_(Kind::Array), array_(std::move(a)) {}
  Value(Object o) : kind_(Kind::Object), object_(std::move(o)) {}

  static Value array() { return Value(Array{}); }
  static Value object() { return Value(Object{}); }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  // Readers; each throws std::logic_error when the value is of another kind.
  bool asBool() const;
  double asNumber() const;
  // The number cut toward zero; one beyond an int's range gives the nearest end of it.
  int asInt() const;
  const std::string& asString() const;
  const Array& asArray() const;
  const Object& asObject() const;

  // Array access; throws std::out_of_range.
  size_t size() const;
  const Value& operator[](size_t i) const;
  const Value& operator[](int i) const { return (*this)[static_cast<size_t>(i)]; }
  // Object access: the member's value; throws std::out_of_range when the key is missing.
  const Value& operator[](const std::string& key) const;
  const Value& operator[](const char* key) const { return (*this)[std::string(key)]; }
  bool has(const std::string& key) const { return find(key) != nullptr; }
  const Value* find(const std::string& key) const;

  // Builders: append to an array, set a member of an object (replacing an existing one).
  Value& push(Value v);
  Value& set(const std::string& key, Value v);

  friend bool operator==(const Value& a, const Value& b);

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  Array array_;
  Object object_;
};

// One line of JSON with no spaces and no newline.
std::string write(const Value& v);
// A string's JSON form, quotes included; invalid UTF-8 bytes become U+FFFD.
std::string quote(const std::string& s);

// Parses a whole JSON text (surrounding white space allowed); nothing when it is not valid JSON.
std::optional<Value> parse(const std::string& text, std::string* error = nullptr);

}  // namespace tg::json
