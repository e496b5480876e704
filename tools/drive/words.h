/*
 * Reads numbers and words strictly, so that a typing error in a command is reported and not half
 * understood. Words shortens a view of the line as words are taken, and does not own the text: the
 * line must outlive it.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quillmoor {

// None unless the whole text is the number.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number number{};
  // Parsing "12x" succeeds but stops at the x, hence the check of the end. Empty text, leading
  // spaces, a plus sign and numbers out of range fail too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// Takes a command line apart from the left. What is missing, malformed or left over throws std::runtime_error.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(trimmed(line)) {}

  bool empty() const { return rest_.empty(); }
  bool isCommand() const { return !empty() && !rest_.starts_with('#'); }

  std::string next(const std::string& what) {
    if (empty()) throw std::runtime_error(what + " is missing");
    const std::string word(rest_.substr(0, rest_.find_first_of(kSpace)));
    rest_ = trimmed(rest_.substr(word.size()));
    return word;
  }

  std::string last(const std::string& what) {
    const std::string word = next(what);
    expectEnd();
    return word;
  }

  template <class Number>
  Number lastNumber(const std::string& what, Number least, Number most) {
    const std::string word = last(what);
    const auto number = parseNumber<Number>(word);
    // Negating the range test also refuses NaN, for which both comparisons are false.
    if (!number || !(*number >= least && *number <= most)) throw std::runtime_error("'" + word + "' is not " + what);
    return *number;
  }

  std::string rest() { return std::string(std::exchange(rest_, {})); }

  void expectEnd() const {
    if (!empty()) throw std::runtime_error("'" + std::string(rest_) + "' is not understood");
  }

 private:
  static constexpr std::string_view kSpace = " \t\r\n";

  static std::string_view trimmed(std::string_view text) {
    // For blank text the first search finds nothing and the whole text is removed; the second then
    // gives npos, and npos + 1 wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kSpace) + 1);
  }

  // Kept trimmed at both ends, so it is empty exactly when no word is left, and next() can cut
  // from its first character.
  std::string_view rest_;
};

}  // namespace quillmoor
