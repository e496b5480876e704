#pragma once

#include <map>
#include <string>
#include <vector>

#include "stage/library.h"

namespace quillmoor {

// Builds a small library, children before their parents. The last symbol is the root.
//
//   LibraryBuilder().box("Knob", 20, 20).clip("Door", 3, {{"Knob", "knob", {100, 50}}}, {{3, "open"}}).build()
class LibraryBuilder {
 public:
  struct Child {
    std::string symbol;
    std::string name{};
    Point at{};
    int first = 1;
    int last = 0;  // 0 for the parent's last frame
  };

  LibraryBuilder& clip(std::string name, int frames = 1, const std::vector<Child>& children = {},
                       std::map<int, std::string> labels = {});
  // A still clip that can be pressed from its origin to (width, height) on every frame.
  LibraryBuilder& box(std::string name, double width, double height, int frames = 1);
  LibraryBuilder& button(std::string name, double width, double height);
  LibraryBuilder& area(std::string name, Rect rect);
  // A rectangle of one colour.
  LibraryBuilder& picture(std::string name, Rect rect, const std::string& colour = "white");
  LibraryBuilder& text(std::string name, Rect rect = {0, 0, 100, 20}, std::string text = "");
  LibraryBuilder& sound(const std::string& name);
  // The latest clip does not play by itself.
  LibraryBuilder& still();

  // For whatever the calls above do not set.
  Symbol& latest() { return library_.symbols.back(); }
  Library build(std::string program = "") const;

 private:
  LibraryBuilder& add(Symbol symbol);

  Library library_;
};

// A picture of SVG elements.
std::shared_ptr<const Picture> svgPicture(const std::string& elements, Rect bounds);
std::shared_ptr<const Picture> plainPicture(Rect rect, const std::string& colour);

}  // namespace quillmoor
