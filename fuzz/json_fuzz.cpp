// The driver's JSON reader. Whatever it accepts writes as one line that it reads again, and from
// then on a value and its written line read as each other (a byte that is not UTF-8 is written as
// U+FFFD the first time); every reader of a value it gives works on it; and any text quoted as a
// JSON string reads back as a string that keeps its value through another quote.

#include <cstdint>
#include <string>

#include "app/driver/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

using tg::json::Value;

// Walks the value through the readers that the driver's tests call on replies.
void read(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      break;
    case Value::Kind::Bool:
      v.asBool();
      break;
    case Value::Kind::Number:
      v.asNumber();
      v.asInt();
      break;
    case Value::Kind::String:
      v.asString();
      break;
    case Value::Kind::Array:
      for (size_t i = 0; i < v.size(); ++i) read(v[i]);
      break;
    case Value::Kind::Object:
      for (const auto& [key, member] : v.asObject()) {
        tgfuzz::check(v.has(key), "an object has each of its keys");
        read(member);
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in(tgfuzz::text(data, size));
  if (const std::optional<Value> v = tg::json::parse(in)) {
    read(*v);
    const std::string line = tg::json::write(*v);
    tgfuzz::check(line.find('\n') == std::string::npos, "a value writes as one line");
    const std::optional<Value> again = tg::json::parse(line);
    tgfuzz::check(again.has_value(), "a written value reads");
    tgfuzz::check(tg::json::parse(tg::json::write(*again)) == again,
                  "a value read from a written line reads as itself");
  }
  const std::string quoted = tg::json::quote(in);
  const std::optional<Value> s = tg::json::parse(quoted);
  tgfuzz::check(s && s->isString(), "a quoted text reads as a string");
  tgfuzz::check(tg::json::parse(tg::json::quote(s->asString())) == s,
                "a quoted string reads as itself");
  return 0;
}
