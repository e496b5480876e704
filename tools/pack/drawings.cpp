/*
 * Writes drawing elements as SVG text and wraps such text into complete documents. svgOf() writes
 * an element whole, while svgWithin() leaves out parts whose measured bounds miss a window. Both
 * write attributes through styleOf() and attributeOf(), which refuse what is not supported and
 * turn shorthands into generated definitions. The text only names definitions by id; document()
 * finds the ones it needs and puts them in front. Definitions must be registered with define()
 * before a drawing that refers to them is written, or the reference is refused.
 */
#include "pack/drawings.h"

#include <fmt/core.h>

#include <algorithm>

#include "host/rasteriser.h"
#include "pack/lettering.h"

namespace quillmoor::pack {
namespace {

// Patterns, filters and masks are left out: they are slow to paint, or fail without a word.
const std::set<std::string_view> kDrawingElements{
    "",         "g",   "path", "rect",           "circle",         "ellipse", "line",     "polygon",
    "polyline", "use", "text", "linearGradient", "radialGradient", "stop",    "clipPath", "scenery"};

// Each recipe name maps to a tag and the attributes that set its direction. An empty string leaves
// SVG's defaults, which for a linear gradient run from left to right.
const std::map<std::string_view, std::pair<const char*, const char*>> kGradients{
    {"down", {"linearGradient", R"(x2="0" y2="1")"}},
    {"across", {"linearGradient", ""}},
    {"slant", {"linearGradient", R"(x2=".6" y2="1")"}},
    {"round", {"radialGradient", ""}},
    {"ball", {"radialGradient", R"(cx=".38" cy=".32" r=".75")"}}};

// Works letter by letter, so the '&' of an entity it has just written is not escaped again.
// Attributes are written in double quotes, so a single quote can stay.
std::string escaped(std::string_view text) {
  std::string result;
  for (const char letter : text) {
    result += letter == '&' ? "&amp;" : letter == '<' ? "&lt;" : letter == '"' ? "&quot;" : std::string(1, letter);
  }
  return result;
}

std::string transformAttribute(const Matrix& m) {
  // An identity writes nothing, which lets svgOf() recognise a group without effect by its bare
  // "<g>" tag.
  if (m == Matrix{}) return "";
  return fmt::format(" transform=\"matrix({} {} {} {} {} {})\"", toText(m.a), toText(m.b), toText(m.c), toText(m.d),
                     toText(m.tx), toText(m.ty));
}

void checkColour(const Element& element, std::string_view colour) {
  if (!colour.starts_with('#')) return;
  // Counts the '#' with 3, 4, 6 or 8 digits. Names and words such as "none" have already passed
  // above.
  const bool rightLength = colour.size() == 4 || colour.size() == 5 || colour.size() == 7 || colour.size() == 9;
  if (!rightLength || colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) {
    element.fail(fmt::format("has the malformed colour '{}'", colour));
  }
}

// The ids that follow `opening` and run up to `closing`.
void addReferences(const std::string& svg, std::string_view opening, char closing, std::vector<std::string>& ids) {
  for (auto at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at)) {
    at += opening.size();
    // If the closing character is missing, the subtraction gives a huge count, which substr() cuts
    // off at the end of the text.
    ids.push_back(svg.substr(at, svg.find(closing, at) - at));
  }
}

std::vector<std::string> referencesOf(const std::string& svg) {
  std::vector<std::string> ids;
  addReferences(svg, "href=\"#", '"', ids);
  addReferences(svg, "url(#", ')', ids);
  return ids;
}

}  // namespace

bool Drawings::isDrawing(const Element& element) {
  return kDrawingElements.contains(element.name) && !element.has("frames") &&
         std::ranges::all_of(element.children, isDrawing);
}

void Drawings::define(const Element& definition) {
  const auto [known, isNew] = definitions_.try_emplace(definition.get("id"), &definition);
  if (!isNew) definition.fail(fmt::format("'{}' is already defined at {}", known->first, known->second->where));
}

std::string Drawings::svgOf(const Element& element) {
  if (element.name.empty()) return escaped(element.text);
  if (!kDrawingElements.contains(element.name)) element.fail("is not known, or cannot stand inside a drawing");
  if (element.has("frames")) element.fail("cannot have 'frames' inside a definition");
  // With no window given, scenery is rendered for the whole stage. It comes before openingTag()
  // because it is no SVG tag and is replaced by what the callback returns.
  if (element.name == "scenery") return transformed(element.transform(), scenery_(element, kStageRect));

  const std::string tag = openingTag(element);
  std::string inside;
  for (const Element& child : element.children) inside += svgOf(child);
  // A group without attributes dissolves into its content, and an empty group disappears unless it
  // has an id that something may refer to. The tag is built before this, so the attributes of a
  // dropped group are still checked.
  if (tag == "<g>" || (element.name == "g" && inside.empty() && !element.has("id"))) return inside;
  return inside.empty() ? tag.substr(0, tag.size() - 1) + "/>" : tag + inside + "</" + element.name + ">";
}

std::string Drawings::openingTag(const Element& element) {
  return "<" + element.name + transformAttribute(element.transform()) + styleOf(element) + ">";
}

Drawings::Part Drawings::partOf(const Element& element, const Styles& styles) {
  constexpr std::size_t kLargestWhole = 700;  // characters: measuring smaller parts costs more than it saves
  std::string svg = svgOf(element);
  // A large group gets no bounds, which tells svgWithin() to go through its children instead.
  if (element.name == "g" && svg.size() > kLargestWhole) return {openingTag(element), std::nullopt};
  // Measured under the enclosing styles, since an inherited stroke, for instance, changes how far
  // a shape reaches.
  const Rect bounds = measureSvg(document(styled(styles, svg)));
  return {std::move(svg), bounds};
}

std::string Drawings::svgWithin(const Element& element, const Rect& window, const Styles& styles) {
  // The window in the element's own coordinates, for use on what it holds. For a group moved by
  // 100 to the right, a window from 0 to 50 becomes -100 to -50.
  const auto inner = [&] { return element.transform().inverse().value_or(Matrix{}) * window; };
  if (element.name == "scenery") return transformed(element.transform(), scenery_(element, inner()));
  if (!parts_.contains(&element)) parts_.emplace(&element, partOf(element, styles));
  const Part& part = parts_.at(&element);
  // The bounds include the element's own transform, so they are compared with the outer window and
  // not the inner one.
  if (part.bounds) return part.bounds->overlaps(window) ? part.svg : "";

  // What a group is cut to lies in its own coordinates, and does not belong in the measuring of its children.
  Element plain{element.name, element.attributes, {}, "", element.where};
  std::erase_if(plain.attributes, [](const auto& pair) { return pair.first == "within" || pair.first == "clip-path"; });
  Styles innerStyles = styles;
  // styleOf() omits the transform, so the children are measured in the group's own coordinates,
  // the same ones in which innerWindow lies.
  innerStyles.push_back(styleOf(plain));
  Rect innerWindow = inner();
  // Children outside the cutting path cannot show either, so the window shrinks to the path's
  // bounds.
  if (element.has("within")) {
    innerWindow = innerWindow.intersected(measureSvg(document("<path d=\"" + escaped(element.get("within")) + "\"/>")));
  }
  std::string svg;
  for (const Element& child : element.children) svg += svgWithin(child, innerWindow, innerStyles);
  return svg.empty() || part.svg == "<g>" ? svg : part.svg + svg + "</g>";
}

std::string Drawings::styleOf(const Element& element) {
  std::string style;
  for (const auto& [name, value] : element.attributes) {
    if (!isCommonAttribute(name)) style += attributeOf(element, name, value);
  }
  return style;
}

std::string Drawings::attributeOf(const Element& element, const std::string& name, const std::string& value) {
  if (name == "filter" || name == "mask" || name == "style" || name == "class") {
    element.fail(fmt::format("does not take '{}'", name));
  }
  if (value.find("var(") != std::string::npos || value.find("calc(") != std::string::npos) {
    element.fail("cannot use var() or calc(): write {an expression}");
  }
  // The id must be registered for this very element; comparing the pointer also refuses an element
  // that borrows the id of a definition elsewhere.
  if (name == "id" && !(definitions_.contains(value) && definitions_.at(value) == &element)) {
    element.fail("can have an id only directly inside <defs>");
  }
  if (name == "href" && !value.starts_with('#')) element.fail("can refer only to an #id");
  // True group opacity would cost a whole surface for each element that has it.
  if (name == "opacity") {
    // An opacity written for fill or stroke itself wins. With opacity=".5" and fill-opacity=".2",
    // only stroke-opacity=".5" is added here, and the fill value is written by its own attribute.
    return (element.has("fill-opacity") ? "" : attributeOf(element, "fill-opacity", value)) +
           (element.has("stroke-opacity") ? "" : attributeOf(element, "stroke-opacity", value));
  }
  if (name == "within") {
    return fmt::format(" clip-path=\"{}\"", generate("clipPath", fmt::format("><path d=\"{}\"/>", escaped(value))));
  }
  if (name == "fill" || name == "stroke" || name == "color") checkColour(element, value);

  const bool isRecipe = (name == "fill" || name == "stroke") && value.ends_with(')') && !value.starts_with("url(") &&
                        !value.starts_with("rgb");
  if (isRecipe) return fmt::format(" {}=\"{}\"", name, gradient(element, value));
  const std::string attribute = fmt::format(" {}=\"{}\"", name, escaped(value));
  // Failing here points at the element that holds the reference, and lets gatherDefinitions() look
  // up ids without a test. Generated references have returned above, because they are not in
  // definitions_.
  for (const std::string& id : referencesOf(attribute)) {
    if (!definitions_.contains(id)) element.fail(fmt::format("refers to '{}', which is not defined", id));
  }
  return attribute;
}

// As in "down(#fff #888@.3 #000)".
std::string Drawings::gradient(const Element& element, const std::string& recipe) {
  const auto words = split(recipe, "() \t\r\n");
  // A name and at least two colours are required, which also keeps the divisor below from being
  // zero.
  const auto kind = words.size() >= 3 ? kGradients.find(words.front()) : kGradients.end();
  if (kind == kGradients.end()) element.fail(fmt::format("has the malformed gradient '{}'", recipe));
  std::string rest = std::string(kind->second.second) + ">";
  for (std::size_t i = 1; i < words.size(); ++i) {
    const auto parts = split(words[i], "@");
    checkColour(element, parts.at(0));
    // Stops without an '@' are spread by their position among all stops. In "down(#fff #888@.3
    // #000)" they get 0/2, the given .3 and 2/2; the offset 0 is left out because it is the
    // default.
    const double evenly = static_cast<double>(i - 1) / static_cast<double>(words.size() - 2);
    const std::string offset = parts.size() > 1 ? parts[1] : toText(evenly);
    rest += fmt::format(R"(<stop{} stop-color="{}"/>)", offset == "0" ? "" : " offset=\"" + offset + '"', parts[0]);
  }
  return generate(kind->second.first, rest);
}

std::string Drawings::generate(const std::string& tag, const std::string& rest) {
  // The whole text of the definition is the key, so equal gradients or cutting paths share one id.
  // The number is the map's size before insertion: _0, _1 and so on.
  const auto [entry, isNew] = generatedIds_.try_emplace(tag + rest, fmt::format("_{}", generatedIds_.size()));
  if (isNew) svgById_[entry->second] = fmt::format("<{0} id=\"{1}\" {2}</{0}>", tag, entry->second, rest);
  return "url(#" + entry->second + ")";
}

void Drawings::gatherDefinitions(const std::string& svg, std::set<std::string>& known, std::string& out) {
  for (const std::string& id : referencesOf(svg)) {
    // Marking the id before going deeper writes each definition once and ends the recursion when
    // definitions refer to each other in a circle.
    if (!known.insert(id).second) continue;
    if (!svgById_.contains(id)) svgById_.emplace(id, svgOf(*definitions_.at(id)));
    out += svgById_.at(id);
    // A std::map keeps its entries in place as it grows, so the text passed on stays valid while
    // deeper calls add more.
    gatherDefinitions(svgById_.at(id), known, out);
  }
}

std::string Drawings::document(const std::string& svg) {
  std::set<std::string> known;
  std::string definitions;
  gatherDefinitions(svg, known, definitions);
  return withTextOutlined(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg"><defs>{}</defs>{}</svg>)", definitions, svg));
}

std::string styled(const Styles& styles, std::string svg) {
  // Styles are listed from the outside in, so wrapping starts with the last: for A and B, B's
  // group goes directly around the drawing and A's around that.
  for (auto style = styles.rbegin(); style != styles.rend(); ++style) {
    if (!style->empty()) svg = "<g" + *style + ">" + svg + "</g>";
  }
  return svg;
}

std::string transformed(const Matrix& matrix, const std::string& svg) {
  return matrix == Matrix{} ? svg : "<g" + transformAttribute(matrix) + ">" + svg + "</g>";
}

}  // namespace quillmoor::pack
