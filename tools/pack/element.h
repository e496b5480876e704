#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"

namespace quillmoor::pack {

// An element of a source file, or a run of text if it has no name. Every failure names its file and line.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Element> children;
  std::string text;
  std::string where;  // "file:line"

  [[noreturn]] void fail(std::string_view fault) const;

  const std::string* find(std::string_view attribute) const;
  bool has(std::string_view attribute) const { return find(attribute) != nullptr; }
  const std::string& get(std::string_view attribute) const;
  std::string get(std::string_view attribute, std::string_view otherwise) const;
  bool isSet(std::string_view attribute) const { return get(attribute, "no") != "no" && get(attribute) != "0"; }
  // Fails for any attribute but these and the common ones.
  void allowOnly(std::initializer_list<std::string_view> allowed) const;

  double number(std::string_view attribute, double otherwise) const;
  // One number stands for both.
  Point point(std::string_view attribute, Point otherwise = {}) const;
  Rect rect(std::string_view attribute) const;
  std::vector<double> numbers(std::string_view attribute, std::size_t least, std::size_t most) const;
  // What `transform`, `at`, `turn`, `skew` and `scale` say together.
  Matrix transform() const;
};

// Attributes that say where and when any element stands.
bool isCommonAttribute(std::string_view attribute);

Element parseFile(const std::filesystem::path& file);
std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\r\n");
std::optional<double> toNumber(std::string_view text);
std::string toText(double number);

}  // namespace quillmoor::pack
