#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

// One level on offer. Its paths are relative to the app's data folder.
struct ProductEntry {
  std::string Title;
  std::string Thumb;    // the thumbnail image
  std::string pathSWF;  // the module file

  bool operator==(const ProductEntry&) const = default;
};

using ProductList = std::vector<ProductEntry>;

// Every Layer of every Level of the root, in document order. Throws ContentError with the reason.
ProductList parseProductList(std::string_view text);

}  // namespace quillmoor
