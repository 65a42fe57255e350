/*
 * Lowers a key's name and compares it whole with a small table, so "Shift+Tab" gives
 * Key::ShiftTab, while an empty or padded name gives none.
 */
#include "platform/Keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace tg {

std::optional<Key> keyFromName(const std::string& name) {
  static constexpr std::array<std::pair<const char*, Key>, 13> kNames = {{
      {"left", Key::Left},
      {"right", Key::Right},
      {"up", Key::Up},
      {"down", Key::Down},
      {"enter", Key::Enter},
      {"space", Key::Space},
      {"tab", Key::Tab},
      {"shift+tab", Key::ShiftTab},
      {"1", Key::Digit1},
      {"2", Key::Digit2},
      {"3", Key::Digit3},
      {"4", Key::Digit4},
      {"5", Key::Digit5},
  }};
  std::string lower;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [word, key] : kNames)
    if (lower == word) return key;
  return std::nullopt;
}

}  // namespace tg
