#include "shell/product_list.h"

#include <fmt/core.h>

#include <pugixml.hpp>

#include "stage/library.h"

namespace quillmoor {

ProductList parseProductList(std::string_view text) {
  if (text.empty()) throw ContentError("the file is empty");
  pugi::xml_document document;
  const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) throw ContentError(fmt::format("{} at byte {}", parsed.description(), parsed.offset));

  ProductList entries;
  for (const pugi::xml_node level : document.document_element().children("Level")) {
    for (const pugi::xml_node layer : level.children("Layer")) {
      entries.push_back({.Title = layer.attribute("Title").value(),
                         .Thumb = layer.attribute("Thumb").value(),
                         .pathSWF = layer.attribute("pathSWF").value()});
    }
  }
  return entries;
}

}  // namespace quillmoor
