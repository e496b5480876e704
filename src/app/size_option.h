/*
 * Gives a command line a --size option that writes a checked width and height into the caller's
 * Size, which must therefore outlive the parsing.
 */
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "host/size.h"

namespace quillmoor {

// Adds "--size WxH" to a command line.
inline CLI::Option* addSizeOption(CLI::App& commandLine, Size& size, const std::string& description) {
  const auto parse = [&size](const std::string& text) {
    constexpr int kMostPixels = 8192;
    char rest = 0;
    // Exactly two fields must match: "800x600" gives 2, "800" gives 1, and "800x600p" gives 3
    // because %c catches what follows.
    const bool wellFormed = std::sscanf(text.c_str(), "%5dx%5d%c", &size.width, &size.height, &rest) == 2;
    if (!wellFormed || std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > kMostPixels) {
      throw CLI::ValidationError("--size", "give it as WxH, each from 1 to " + std::to_string(kMostPixels));
    }
  };
  return commandLine.add_option_function<std::string>("--size", parse, description)->type_name("WxH");
}

}  // namespace quillmoor
