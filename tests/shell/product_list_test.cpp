/*
 * Checks how the XML product list becomes entries of title, thumbnail and module path, first on
 * the published file and then on short texts. Malformed input must end in a ContentError that
 * gives the reason and the line, never in a partial list.
 */
#include "shell/product_list.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "host/disk_files.h"
#include "stage/library.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

TEST(ProductList, ShipsEightLevelsBehindAByteOrderMark) {
  const std::string text = readFile(kSourceFolder / "Publish/Product.xml");
  // These three bytes are the UTF-8 byte order mark; the parser gets them too and must pass over
  // them.
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml"));
  ProductList expected;
  for (int number = 1; number <= 8; ++number) {
    expected.push_back({fmt::format("Level {}", number), fmt::format("Thumb/{}.png", number),
                        fmt::format("Quillmoor - 0{}.qmod", number)});
  }
  EXPECT_EQ(parseProductList(text), expected);
}

// The root may have any name, and a layer counts only as a direct child of a level: "nested" and
// "outside a level" are left out. Attributes that are absent become empty strings, and unknown
// ones such as Id are ignored.
TEST(ProductList, IsEveryLayerOfEveryLevelAndNothingElse) {
  EXPECT_EQ(parseProductList("<Product/>"), ProductList{});
  EXPECT_EQ(parseProductList(R"(<AnyName>
      <Level><Layer Id="9" Title="Cats &amp; dogs" Thumb="a.png" pathSWF="a.qmod"/><Other Title="no"/></Level>
      <Layer Title="outside a level"/>
      <Level><Layer Title="bare"><Layer Title="nested"/></Layer></Level>
    </AnyName>)"),
            (ProductList{{"Cats & dogs", "a.png", "a.qmod"}, {"bare", "", ""}}));
}

// Read in part, any of these would give a menu that the file does not describe.
TEST(ProductList, RefusesAFileThatIsNotWellFormed) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Product/><Product/>", "junk after document element"},
      {"<Product/>trailing text", "junk after document element"},
      {R"(<Product><Level><Layer Title="Cats & dogs"/></Level></Product>)", "not well-formed"},
      {R"(<Product><Level><Layer Title="&nbsp;"/></Level></Product>)", "undefined entity"},
      {R"(<Product><Level><Layer Title="a" Title="b"/></Level></Product>)", "duplicate attribute"},
      {R"(<Product><Level><Layer Title="a<b"/></Level></Product>)", "not well-formed"},
      {"<Product><Level></Product>", "mismatched tag"},
      {"no XML", "syntax error"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      parseProductList(text);
      // Reached only if nothing was thrown. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << text;
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(reason)) << text;
      // Each text is a single line, so the line number is known.
      EXPECT_THAT(error.what(), testing::HasSubstr("at line 1")) << text;
    }
  }
}

// An entity declared in the document itself is expanded, unlike the undeclared one refused above,
// and &#x2013; becomes an en dash.
TEST(ProductList, TakesDeclaredEntitiesAndCharacterReferences) {
  EXPECT_EQ(parseProductList(R"(<?xml version="1.0"?>
      <!DOCTYPE Product [<!ENTITY house "Quillmoor">]>
      <!-- the levels --><Product><Level><Layer Title="&house; &#x2013; 1" Thumb="a.png"/></Level></Product>)"),
            (ProductList{{"Quillmoor \u2013 1", "a.png", ""}}));
}

}  // namespace
}  // namespace quillmoor
