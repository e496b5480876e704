/*
 * Parses an XML file into a tree of elements and gives checked, typed access to their attributes.
 * convert() stores the file and line in each element, so fail(), through which the accessors
 * report bad input, can say where the fault is. Numbers pass through split() and toNumber(), and
 * transform() combines the SVG transform list with the shorthand attributes into one matrix.
 */
#include "pack/element.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "host/disk_files.h"

namespace quillmoor::pack {
namespace {

class Positions {
 public:
  Positions(std::string file, std::string_view text) : file_(std::move(file)) {
    // Collects the offset of each line break in ascending order, as the binary search in where()
    // requires.
    for (auto at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ends_.push_back(at);
  }

  std::string where(std::ptrdiff_t offset) const {
    return fmt::format("{}:{}", file_,
                       std::ranges::lower_bound(ends_, static_cast<std::size_t>(offset)) - ends_.begin() + 1);
  }

 private:
  std::string file_;
  std::vector<std::size_t> ends_;
};

Element convert(pugi::xml_node node, const Positions& positions) {
  // In pugixml a text node has a value but no name, which is how the rest of the code recognises
  // text: by its empty name.
  Element element{node.name(), {}, {}, node.value(), positions.where(node.offset_debug())};
  for (const auto attribute : node.attributes()) {
    // pugixml accepts a repeated attribute, so it is caught here; find() would see only the first.
    if (element.has(attribute.name())) element.fail(fmt::format("has '{}' twice", attribute.name()));
    element.attributes.emplace_back(attribute.name(), attribute.value());
  }
  for (const auto child : node) element.children.push_back(convert(child, positions));
  return element;
}

std::optional<Matrix> transformStep(std::string_view name, const std::vector<double>& n) {
  const bool one = n.size() == 1;
  // A single number moves along x only, whereas a single scale applies to both axes, since
  // n.back() is then n[0].
  if (name == "translate" && (one || n.size() == 2)) return Matrix::translation({n[0], one ? 0 : n[1]});
  if (name == "scale" && (one || n.size() == 2)) return Matrix::scaling(n[0], n.back());
  if (name == "rotate" && one) return Matrix::rotation(n[0]);
  if (name == "rotate" && n.size() == 3) {
    // Rotates about a given centre. The rightmost matrix acts first: the centre goes to the
    // origin, the turn follows, and the centre goes back.
    return Matrix::translation({n[1], n[2]}) * Matrix::rotation(n[0]) * Matrix::translation({-n[1], -n[2]});
  }
  if (name == "skewX" && one) return Matrix::skewing(n[0], 0);
  if (name == "skewY" && one) return Matrix::skewing(0, n[0]);
  if (name == "matrix" && n.size() == 6) return Matrix{n[0], n[1], n[2], n[3], n[4], n[5]};
  return std::nullopt;
}

std::vector<double> numbersOf(const Element& element, std::string_view text) {
  std::vector<double> numbers;
  for (const std::string& word : split(text, " ,\t\r\n")) {
    const auto number = toNumber(word);
    if (!number) element.fail(fmt::format("has '{}' where a number belongs", word));
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

void Element::fail(std::string_view fault) const { throw ContentError(fmt::format("{}: <{}> {}", where, name, fault)); }

const std::string* Element::find(std::string_view attribute) const {
  const auto found = std::ranges::find_if(attributes, [&](const auto& pair) { return pair.first == attribute; });
  return found == attributes.end() ? nullptr : &found->second;
}

const std::string& Element::get(std::string_view attribute) const {
  if (!has(attribute)) fail(fmt::format("needs '{}'", attribute));
  return *find(attribute);
}

std::string Element::get(std::string_view attribute, std::string_view otherwise) const {
  return has(attribute) ? get(attribute) : std::string(otherwise);
}

void Element::allowOnly(std::initializer_list<std::string_view> allowed) const {
  for (const auto& [attribute, value] : attributes) {
    // Common attributes pass whatever the list says, so even an empty list lets an element be
    // moved, turned or limited to frames.
    if (isCommonAttribute(attribute) || std::ranges::find(allowed, attribute) != allowed.end()) continue;
    fail(fmt::format("does not take '{}'", attribute));
  }
}

std::vector<double> Element::numbers(std::string_view attribute, std::size_t least, std::size_t most) const {
  auto numbers = numbersOf(*this, get(attribute));
  if (numbers.size() < least || numbers.size() > most) fail(fmt::format("needs {} numbers in '{}'", most, attribute));
  return numbers;
}

double Element::number(std::string_view attribute, double otherwise) const {
  return has(attribute) ? numbers(attribute, 1, 1).front() : otherwise;
}

Point Element::point(std::string_view attribute, Point otherwise) const {
  if (!has(attribute)) return otherwise;
  // One number serves for both coordinates: scale="2" gives 2 and 2, and at="5" means 5 and 5,
  // unlike translate(5), which gives 5 and 0.
  const auto n = numbers(attribute, 1, 2);
  return {n.front(), n.back()};
}

Rect Element::rect(std::string_view attribute) const {
  const auto n = numbers(attribute, 4, 4);
  if (n[2] <= 0 || n[3] <= 0) fail(fmt::format("needs x, y, width and height in '{}'", attribute));
  return {n[0], n[1], n[2], n[3]};
}

Matrix Element::transform() const {
  Matrix matrix;
  // Splitting at ")" leaves pieces such as "rotate(90", which are split again at "(". Pieces of
  // only spaces or commas are skipped below.
  for (const std::string& step : split(get("transform", ""), ")")) {
    const auto parts = split(step, "(");
    const auto words = split(parts.front(), " ,\t\r\n");
    if (words.empty()) continue;
    const auto next = parts.size() == 2 ? transformStep(words.front(), numbersOf(*this, parts[1])) : std::nullopt;
    if (!next) fail(fmt::format("has the malformed transform '{})'", step));
    matrix = matrix * *next;
  }
  const Point skew = point("skew");
  const Point scale = point("scale", {1, 1});
  // The transform list is outermost, and scaling acts on a point first. With at="10 0" and
  // scale="2", x = 1 becomes 2 and then 12.
  return matrix * Matrix::translation(point("at")) * Matrix::rotation(number("turn", 0)) *
         Matrix::skewing(skew.x, skew.y) * Matrix::scaling(scale.x, scale.y);
}

bool isCommonAttribute(std::string_view attribute) {
  // These are carried by the matrix or the span of frames, so styleOf() leaves them out of the
  // SVG. A name added here is also accepted by allowOnly() everywhere.
  constexpr std::string_view kCommon[] = {"transform", "at", "turn", "skew", "scale", "frames"};
  return std::ranges::find(kCommon, attribute) != std::end(kCommon);
}

Element parseFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = readFile(file);
  } catch (const ContentError& error) {
    throw ContentError(fmt::format("{}: {}", file.string(), error.what()));
  }
  // Built from the same text that is parsed, because pugixml reports positions as offsets into it.
  const Positions positions(file.string(), text);
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(text.data(), text.size()); !parsed) {
    throw ContentError(fmt::format("{}: {}", positions.where(parsed.offset), parsed.description()));
  }
  return convert(document.document_element(), positions);
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
    // At the last word, end is npos: substr() then takes the rest, and the next search finds
    // nothing and ends the loop. Separators in a row give no empty words.
    const auto end = text.find_first_of(separators, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

std::optional<double> toNumber(std::string_view text) {
  // strtod() needs a terminated string, which a view does not promise. The whole word must be used
  // up, so "12px" is refused, as are "nan" and values too large for a double.
  const std::string word(text);
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0' && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// Rounding noise such as 6e-17 from a quarter turn becomes 0, and other values keep seven
// significant digits, so equal drawings are more likely to give equal text.
std::string toText(double number) { return fmt::format("{:.7g}", std::abs(number) < 1e-7 ? 0 : number); }

}  // namespace quillmoor::pack
