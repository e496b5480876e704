/*
 * Measures an SVG as it would be drawn, with references followed, and throws at the first thing
 * that is not allowed. The parsed document is indexed by id, then walked from the top, each
 * element adding up its children and the targets it refers to. The extent of a target is stored
 * once measured, so many references to it cost one walk.
 */
#include "host/svg_limits.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "stage/library.h"

namespace quillmoor {
namespace {

constexpr int kDeepestNesting = 100;
constexpr int kMostElements = 250'000;
constexpr std::string_view kElements[]{"g",        "path", "rect",           "circle",         "ellipse", "line",
                                       "polygon",  "use",  "polyline",       "stop",           "text",    "tspan",
                                       "clipPath", "defs", "linearGradient", "radialGradient", "svg"};

// Of an element with its references followed.
struct Extent {
  int depth = 1;
  int elements = 1;
};

class SvgCheck {
 public:
  SvgCheck(const std::string& source, const std::string& name) : name_(name) {
    // Entities and style sheets are kept as nodes, so that they are refused as unknown elements.
    const unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_pi;
    expect(document_.load_buffer(source.data(), source.size(), options), "is malformed");
    // The predicate returns false to visit the whole tree. If an id occurs twice, the first
    // element keeps it.
    document_.find_node([&](pugi::xml_node node) {
      if (const auto id = node.attribute("id")) byId_.try_emplace(id.value(), node);
      return false;
    });
  }

  void run() {
    for (const pugi::xml_node node : document_) measure(node, 1);
  }

 private:
  void expect(bool holds, std::string_view fault) const {
    if (!holds) throw ContentError(fmt::format("{} {}", name_, fault));
  }

  Extent measure(pugi::xml_node node, int depth) {
    // Text has no element name, so it must pass before the name test. It counts as one element,
    // one level deep.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return {};
    if (node.type() != pugi::node_element || std::ranges::count(kElements, std::string_view(node.name())) == 0) {
      throw ContentError(fmt::format("{} holds <{}>, which is not plain drawing", name_, node.name()));
    }
    // This also ends a cycle of references: its extent is never finished and stored, so the depth
    // grows until it passes the limit.
    expect(depth <= kDeepestNesting, "is nested too deeply");
    Extent extent;
    const auto add = [&](Extent inner) {
      // A target of 10 elements makes each use of it 1 + 10 = 11, and a group of three such uses 1
      // + 33 = 34.
      extent = {std::max(extent.depth, inner.depth + 1), extent.elements + inner.elements};
      expect(extent.depth <= kDeepestNesting && extent.elements <= kMostElements, "is too large");
    };
    for (const pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view key = attribute.name();
      const std::string_view value = attribute.value();
      expect(key != "style" && key != "filter", "has a style or a filter");
      // The ending matches both href and xlink:href.
      if (key.ends_with("href")) add(follow(value, "#", "", depth));
      if (key == "clip-path" && value != "none") add(follow(value, "url(#", ")", depth));
    }
    for (const pugi::xml_node child : node) add(measure(child, depth + 1));
    return extent;
  }

  Extent follow(std::string_view reference, std::string_view before, std::string_view after, int depth) {
    expect(reference.starts_with(before) && reference.ends_with(after), "refers to something outside it");
    const auto id = reference.substr(before.size(), reference.size() - before.size() - after.size());
    expect(byId_.contains(id), "has a broken reference");
    // A stored extent skips the walk at its new depth, but its own depth still counts in each
    // element around it.
    if (!measured_.contains(id)) measured_.emplace(id, measure(byId_.at(id), depth + 1));
    return measured_.at(id);
  }

  const std::string& name_;
  pugi::xml_document document_;
  // The keys of both maps are views into text that document_ owns.
  std::unordered_map<std::string_view, pugi::xml_node> byId_;
  std::unordered_map<std::string_view, Extent> measured_;
};

}  // namespace

void checkSvgLimits(const std::string& source, const std::string& name) { SvgCheck(source, name).run(); }

}  // namespace quillmoor
