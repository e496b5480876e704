/*
 * Parses the input as a product list; a ContentError must carry a message.
 */
#include "shell/product_list.h"

#include "fuzzing.h"

void quillmoor::fuzz(const std::string& input) {
  try {
    parseProductList(input);
  } catch (const ContentError& error) {
    if (std::string_view(error.what()).empty()) std::abort();
  }
}
