#include "shell/product_list.h"

#include <expat.h>
#include <fmt/core.h>

#include <climits>
#include <exception>
#include <memory>

#include "stage/library.h"

namespace quillmoor {
namespace {

// The list is read by a conforming parser, so that a file that is not well-formed is refused whole rather than read in
// part.
class ProductListReader {
 public:
  ProductListReader() : parser_(XML_ParserCreate(nullptr), &XML_ParserFree) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &ProductListReader::started, &ProductListReader::ended);
  }

  ProductList read(std::string_view text) {
    if (text.size() > INT_MAX) throw ContentError("the file is too large");
    if (XML_Parse(parser_.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) fail();
    return std::move(entries_);
  }

 private:
  static constexpr int kLevelDepth = 2;
  static constexpr int kLayerDepth = 3;

  static void started(void* reader, const XML_Char* name, const XML_Char** attributes) {
    static_cast<ProductListReader*>(reader)->guarded([&](ProductListReader& self) { self.start(name, attributes); });
  }
  static void ended(void* reader, const XML_Char*) { --static_cast<ProductListReader*>(reader)->depth_; }

  // Every Layer of every Level of the root, whatever the root is called.
  void start(std::string_view name, const XML_Char** attributes) {
    ++depth_;
    if (depth_ == kLevelDepth) inLevel_ = name == "Level";
    if (depth_ != kLayerDepth || !inLevel_ || name != "Layer") return;
    ProductEntry& entry = entries_.emplace_back();
    for (; attributes[0]; attributes += 2) {
      const std::string_view attribute = attributes[0];
      if (attribute == "Title") entry.Title = attributes[1];
      if (attribute == "Thumb") entry.Thumb = attributes[1];
      if (attribute == "pathSWF") entry.pathSWF = attributes[1];
    }
  }

  // Nothing may be thrown through the parser: it is stopped, and the error raised once it has returned.
  template <typename Step>
  void guarded(Step step) {
    try {
      step(*this);
    } catch (...) {
      error_ = std::current_exception();
      XML_StopParser(parser_.get(), XML_FALSE);
    }
  }

  [[noreturn]] void fail() const {
    if (error_) std::rethrow_exception(error_);
    XML_Parser parser = parser_.get();
    throw ContentError(fmt::format("{} at line {}, column {}", XML_ErrorString(XML_GetErrorCode(parser)),
                                   XML_GetCurrentLineNumber(parser), XML_GetCurrentColumnNumber(parser) + 1));
  }

  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
  ProductList entries_;
  int depth_ = 0;
  bool inLevel_ = false;
  std::exception_ptr error_;
};

}  // namespace

ProductList parseProductList(std::string_view text) {
  if (text.empty()) throw ContentError("the file is empty");
  return ProductListReader().read(text);
}

}  // namespace quillmoor
