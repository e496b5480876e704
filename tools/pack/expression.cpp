/*
 * Replaces the braced expressions in a text by what they come to. substitute cuts out each one and
 * gives it to a fresh Evaluator, whose comparison, sum, product and operand call one another from
 * the loosest binding to the tightest and eat the expression from its front. Values pass between
 * them as text, and each operator converts what it needs. Names are looked up through a chain of
 * scopes.
 */
#include "pack/expression.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillmoor::pack {
namespace {

using Colour = std::array<double, 3>;

// Every value is a text; an operator reads its operands as numbers or colours.
class Evaluator {
 public:
  Evaluator(std::string_view text, const Scope& scope, const Element& element)
      : whole_(text), rest_(text), scope_(scope), element_(element) {}

  // Anything left after one whole comparison is a fault, so "1 2" and "1 == 1 == 1" fail. Trailing
  // spaces do no harm, because failed calls of take have already dropped them.
  std::string all() {
    std::string value = comparison();
    if (!rest_.empty()) fail("is malformed");
    return value;
  }

 private:
  [[noreturn]] void fail(std::string_view fault) const { element_.fail(fmt::format("{{{}}} {}", whole_, fault)); }

  // Drops leading spaces even when the token does not follow, so a caller can try one token after
  // another.
  bool take(std::string_view token) {
    while (rest_.starts_with(' ')) rest_.remove_prefix(1);
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  double number(const std::string& value) const {
    const auto number = toNumber(value);
    if (!number) fail(fmt::format("has '{}' where a number belongs", value));
    return *number;
  }

  Colour colour(const std::string& value) const {
    if (value.size() != 7 || value.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      fail(fmt::format("has '{}' where a #rrggbb colour belongs", value));
    }
    const auto channel = [&](std::size_t at) { return 1.0 * std::stoi(value.substr(at, 2), nullptr, 16); };
    return {channel(1), channel(3), channel(5)};
  }

  static std::string mixed(const Colour& from, const Colour& to, double share) {
    // The share may lie outside 0 to 1, so each channel is held to 0 to 255, which keeps it at two
    // digits. Halfway from #000000 to #ffffff is 127.5, which rounds to 128, or 80 in hexadecimal.
    const auto channel = [&](std::size_t i) {
      return std::clamp(std::lround(std::lerp(from[i], to[i], share)), 0L, 255L);
    };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(0), channel(1), channel(2));
  }

  std::string comparison() {
    const std::string left = sum();
    if (take("==")) return toText(left == sum());
    if (take("!=")) return toText(left != sum());
    if (take(">")) return toText(number(left) > number(sum()));
    return left;
  }

  std::string sum() {
    for (std::string value = product();;) {
      if (take("+")) {
        value = toText(number(value) + number(product()));
      } else if (take("-")) {
        value = toText(number(value) - number(product()));
      } else {
        return value;
      }
    }
  }

  std::string product() {
    for (std::string value = operand();;) {
      if (take("*")) {
        const double factor = number(operand());
        // A colour can only stand on the left, and is mixed from black: #804020 * 0.5 gives
        // #402010.
        value = value.starts_with('#') ? mixed({}, colour(value), factor) : toText(number(value) * factor);
      } else if (take("/")) {
        value = toText(number(value) / number(operand()));
      } else if (take("%")) {
        value = toText(std::fmod(number(value), number(operand())));
      } else {
        return value;
      }
    }
  }

  std::string operand() {
    if (take("-")) return toText(-number(operand()));
    if (take("(")) return arguments(1).front();
    if (take("'")) {
      const std::string text(rest_.substr(0, rest_.find('\'')));
      if (!take(text + "'")) fail("is malformed");
      return text;
    }
    // A minus ends a word, so a-b is a subtraction and not a name.
    const std::string word(rest_.substr(0, rest_.find_first_of(" +-*/%(),=!>")));
    if (word.empty()) fail("is malformed");
    take(word);
    if (word.starts_with('#')) return word;
    // Rewriting a literal gives 1.0 and 1 the same text, which matters because == compares texts.
    if (const auto literal = toNumber(word)) return toText(*literal);
    if (take("(")) return call(word);
    if (const std::string* value = scope_.find(word)) return *value;
    fail(fmt::format("uses the unknown name '{}'", word));
  }

  std::vector<std::string> arguments(std::size_t count) {
    std::vector<std::string> values{comparison()};
    while (take(",")) values.push_back(comparison());
    if (!take(")") || values.size() != count) fail("is malformed");
    return values;
  }

  std::string call(std::string_view function) {
    if (function == "mix") {
      const auto values = arguments(3);
      return mixed(colour(values[0]), colour(values[1]), number(values[2]));
    }
    if (function == "pick") {
      const auto values = arguments(2);
      const auto words = split(values[1]);
      // The first word has number 1 and the count wraps: 5 picks the second of three words, as (5
      // - 1) % 3 is 1. A number below 1 would wrap around in the unsigned subtraction, and an
      // empty list would mean a division by zero.
      if (words.empty() || number(values[0]) < 1) fail("picks from nothing");
      return words[(static_cast<std::size_t>(number(values[0])) - 1) % words.size()];
    }
    const double x = number(arguments(1).front());
    if (function == "sin") return toText(Matrix::rotation(x).b);
    if (function == "cos") return toText(Matrix::rotation(x).a);
    if (function == "floor") return toText(std::floor(x));
    if (function == "abs") return toText(std::abs(x));
    if (function == "noise") return toText(std::fmod(std::abs(std::sin(x * 12.9898 + 1) * 43758.5453), 1));
    fail(fmt::format("calls the unknown function '{}'", function));
  }

  std::string_view whole_;
  std::string_view rest_;
  const Scope& scope_;
  const Element& element_;
};

}  // namespace

// The nearest scope that knows the name hides those outside it; null means that none does.
const std::string* Scope::find(std::string_view name) const {
  const auto found = values.find(name);
  if (found != values.end()) return &found->second;
  return outer ? outer->find(name) : nullptr;
}

std::string substitute(std::string_view text, const Scope& scope, const Element& element) {
  std::string result;
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
    const auto close = text.find('}', open);
    if (close == std::string_view::npos) element.fail("has a '{' that is not closed");
    result += text.substr(0, open);
    result += Evaluator(text.substr(open + 1, close - open - 1), scope, element).all();
    // The search goes on behind the closing brace, so braces in a value just put in are not
    // evaluated again.
    text.remove_prefix(close + 1);
  }
  return result += text;
}

}  // namespace quillmoor::pack
