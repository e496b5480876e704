/*
 * Turns the text of an SVG document into outlines. withTextOutlined hands each text node to
 * letteringOf, which gathers words, font and position, and outlineOf gives the path data. The node
 * is then renamed in place, so its other attributes, such as a fill, go on applying to the path.
 */
#include "pack/lettering.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <sstream>

#include "host/rasteriser.h"
#include "pack/element.h"

namespace quillmoor::pack {
namespace {

// The nearest node upwards that has the attribute gives it. Above the root the node is null, and
// its empty attribute makes as_string and as_double return their defaults.
pugi::xml_attribute inherited(pugi::xml_node node, const char* name) {
  while (node && !node.attribute(name)) node = node.parent();
  return node.attribute(name);
}

Lettering letteringOf(pugi::xml_node text) {
  const std::string_view weight = inherited(text, "font-weight").as_string("400");
  const std::string_view anchor = inherited(text, "text-anchor").value();
  return {.words = fmt::format("{}", fmt::join(split(text.child_value(), " \t\r\n"), " ")),
          .font = fmt::format("{}, {} weight={}", inherited(text, "font-family").as_string("Cabin"),
                              inherited(text, "font-style").value(), weight == "bold" ? "700" : weight),
          .size = inherited(text, "font-size").as_double(12),
          .spacing = inherited(text, "letter-spacing").as_double(),
          .at = {text.attribute("x").as_double(), text.attribute("y").as_double()},
          .anchor = anchor == "middle" ? 0.5
                    : anchor == "end"  ? 1
                                       : 0};
}

}  // namespace

std::string withTextOutlined(const std::string& document) {
  if (document.find("<text") == std::string::npos) return document;
  pugi::xml_document tree;
  tree.load_string(document.c_str());
  for (const pugi::xpath_node found : tree.select_nodes("//text")) {
    pugi::xml_node text = found.node();
    // The outline must be made before the node loses its words and attributes below.
    const std::string outline = outlineOf(letteringOf(text));
    text.set_name("path");
    text.remove_children();
    for (const char* name : {"x", "y", "font-family", "font-size", "font-style", "font-weight", "text-anchor"}) {
      text.remove_attribute(name);
    }
    text.append_attribute("d") = outline.c_str();
  }
  std::ostringstream result;
  tree.save(result, "", pugi::format_raw | pugi::format_no_declaration);
  return result.str();
}

}  // namespace quillmoor::pack
