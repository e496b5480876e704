#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "pack/element.h"

namespace quillmoor::pack {

// Turns drawing elements into SVG, and SVG into documents that hold just the definitions they use.
class Drawings {
 public:
  // `scenery` gives the SVG of a <scenery> element.
  explicit Drawings(std::function<std::string(const Element&)> scenery) : scenery_(std::move(scenery)) {}

  // True if the element and all inside it is plain drawing, the same on every frame.
  static bool isDrawing(const Element& element);

  void define(const Element& definition);
  std::string svgOf(const Element& element);
  // The attributes that a group hands down to what it holds.
  std::string styleOf(const Element& element);
  std::string document(const std::string& svg);

 private:
  std::string attributeOf(const Element& element, const std::string& name, const std::string& value);
  std::string gradient(const Element& element, const std::string& recipe);
  std::string generate(const std::string& tag, const std::string& rest);
  void gatherDefinitions(const std::string& svg, std::set<std::string>& known, std::string& out);

  std::function<std::string(const Element&)> scenery_;
  std::map<std::string, const Element*> definitions_;
  std::map<std::string, std::string> svgById_;
  std::map<std::string, std::string> generatedIds_;
};

std::string transformed(const Matrix& matrix, const std::string& svg);

}  // namespace quillmoor::pack
