#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pack/element.h"

namespace quillmoor::pack {

using Styles = std::vector<std::string>;  // of the enclosing groups, outermost first

// Turns drawing elements into SVG, and SVG into documents that hold just the definitions they use.
class Drawings {
 public:
  // Gives the SVG of a <scenery> element, as far as it shows in a window in the scene's coordinates.
  using Scenery = std::function<std::string(const Element&, const Rect& window)>;
  explicit Drawings(Scenery scenery) : scenery_(std::move(scenery)) {}

  // True if the element and all inside it is plain drawing, the same on every frame.
  static bool isDrawing(const Element& element);

  void define(const Element& definition);
  std::string svgOf(const Element& element);
  // As svgOf, less what cannot show in the window. The element must stay where it is: its size is remembered.
  std::string svgWithin(const Element& element, const Rect& window, const Styles& styles);
  // The attributes that a group hands down to what it holds.
  std::string styleOf(const Element& element);
  std::string document(const std::string& svg);

 private:
  struct Part {
    std::string svg;             // of a group that is looked into, its opening tag
    std::optional<Rect> bounds;  // none for such a group
  };

  std::string openingTag(const Element& element);
  Part partOf(const Element& element, const Styles& styles);
  std::string attributeOf(const Element& element, const std::string& name, const std::string& value);
  std::string gradient(const Element& element, const std::string& recipe);
  std::string generate(const std::string& tag, const std::string& rest);
  void gatherDefinitions(const std::string& svg, std::set<std::string>& known, std::string& out);

  Scenery scenery_;
  std::map<const Element*, Part> parts_;
  std::map<std::string, const Element*> definitions_;
  std::map<std::string, std::string> svgById_;
  std::map<std::string, std::string> generatedIds_;
};

std::string styled(const Styles& styles, std::string svg);
std::string transformed(const Matrix& matrix, const std::string& svg);

}  // namespace quillmoor::pack
