#include "shell/product_list.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "host/disk_files.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

TEST(ProductList, ShipsEightLevelsBehindAByteOrderMark) {
  const std::string text = readFile(kSourceFolder / "Publish/Product.xml");
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml"));
  ProductList expected;
  for (int number = 1; number <= 8; ++number) {
    expected.push_back({fmt::format("Level {}", number), fmt::format("Thumb/{}.png", number),
                        fmt::format("Quillmoor - 0{}.qmod", number)});
  }
  EXPECT_EQ(parseProductList(text), expected);
}

TEST(ProductList, IsEveryLayerOfEveryLevelAndNothingElse) {
  EXPECT_EQ(parseProductList("<Product/>"), ProductList{});
  EXPECT_EQ(parseProductList(R"(<AnyName>
      <Level><Layer Id="9" Title="Cats &amp; dogs" Thumb="a.png" pathSWF="a.qmod"/><Other Title="no"/></Level>
      <Layer Title="outside a level"/>
      <Level><Layer Title="bare"><Layer Title="nested"/></Layer></Level>
    </AnyName>)"),
            (ProductList{{"Cats & dogs", "a.png", "a.qmod"}, {"bare", "", ""}}));
}

}  // namespace
}  // namespace quillmoor
