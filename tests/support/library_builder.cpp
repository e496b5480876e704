/*
 * Assembles a library by appending symbols to a list, where composite helpers such as box() and
 * button() are made from the simpler ones. A placement refers to its symbol by index, so a child
 * has to be added before the clip that holds it, and symbols must keep their order afterwards. The
 * helpers return the builder for chaining, and build() copies the result out.
 */
#include "support/library_builder.h"

#include <fmt/core.h>

namespace quillmoor {

LibraryBuilder& LibraryBuilder::add(Symbol symbol) {
  library_.symbols.push_back(std::move(symbol));
  return *this;
}

LibraryBuilder& LibraryBuilder::clip(std::string name, int frames, const std::vector<Child>& children,
                                     std::map<int, std::string> labels) {
  Symbol symbol{.name = std::move(name), .frames = frames, .labels = std::move(labels)};
  for (const Child& child : children) {
    const Symbol* placed = library_.find(child.symbol);
    if (!placed) throw std::invalid_argument("the fixture has no symbol " + child.symbol);
    // An index stays valid when the list grows, which a pointer would not. The subtraction needs
    // find() to point into this same list: the third symbol gives 2.
    symbol.placements.push_back({.symbol = static_cast<std::size_t>(placed - library_.symbols.data()),
                                 .name = child.name,
                                 .first = child.first,
                                 .last = child.last == 0 ? frames : child.last,
                                 .poses = {{Matrix::translation(child.at)}}});
  }
  return add(std::move(symbol));
}

LibraryBuilder& LibraryBuilder::box(std::string name, double width, double height, int frames) {
  // The area goes in first, because clip() looks it up by name. A box "Knob" thus adds two
  // symbols, "Knob area" and then "Knob", and still() and latest() act on the second. The face is
  // named before the name is moved from.
  const std::string face = name + " area";
  return area(face, {0, 0, width, height}).clip(std::move(name), frames, {{face}}).still();
}

LibraryBuilder& LibraryBuilder::button(std::string name, double width, double height) {
  // A button is a still box of three frames whose kind is changed afterwards; its area covers all
  // three.
  box(std::move(name), width, height, 3).latest().kind = Symbol::Kind::button;
  return *this;
}

LibraryBuilder& LibraryBuilder::area(std::string name, Rect rect) {
  return add({.name = std::move(name), .kind = Symbol::Kind::area, .area = rect});
}

LibraryBuilder& LibraryBuilder::picture(std::string name, Rect rect, const std::string& colour) {
  return add({.name = std::move(name), .kind = Symbol::Kind::picture, .picture = plainPicture(rect, colour)});
}

LibraryBuilder& LibraryBuilder::text(std::string name, Rect rect, std::string text) {
  return add({.name = std::move(name),
              .kind = Symbol::Kind::text,
              .picture = Picture::make(Picture::Format::text, std::move(text), rect, {"Cabin", 16, 0xFFFFFF})});
}

LibraryBuilder& LibraryBuilder::sound(const std::string& name) {
  // A sound's content is just its own name.
  library_.sounds[name] = std::make_shared<const std::string>(name);
  return *this;
}

LibraryBuilder& LibraryBuilder::still() {
  latest().still = true;
  return *this;
}

Library LibraryBuilder::build(std::string program) const {
  Library library = library_;
  library.program = std::move(program);
  // At least one symbol must have been added, since the root is the last index. The builder itself
  // is unchanged and can go on to build a larger library.
  library.root = library.symbols.size() - 1;
  return library;
}

std::shared_ptr<const Picture> svgPicture(const std::string& elements, Rect bounds) {
  return Picture::make(Picture::Format::svg, "<svg xmlns='http://www.w3.org/2000/svg'>" + elements + "</svg>", bounds);
}

std::shared_ptr<const Picture> plainPicture(Rect rect, const std::string& colour) {
  // The same rectangle serves as the drawing and as its bounds, so the colour fills the picture
  // exactly.
  return svgPicture(fmt::format("<rect x='{}' y='{}' width='{}' height='{}' fill='{}'/>", rect.x, rect.y, rect.width,
                                rect.height, colour),
                    rect);
}

}  // namespace quillmoor
