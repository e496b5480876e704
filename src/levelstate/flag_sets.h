#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

using Flags = std::vector<std::string>;

// prefix + first + suffix, and so on up to last.
Flags family(std::string_view prefix, int first, int last, std::string_view suffix = "");
Flags joined(std::initializer_list<Flags> lists);

// The flags of one controller level. Some are set by nothing; they are reset, saved and restored like the rest.
struct FlagSet {
  Flags names;
  bool tracesLock = false;  // the input lock writes a diagnostic line
};

FlagSet flagSetOf35();
FlagSet flagSetOf36();
FlagSet flagSetOf37();
FlagSet flagSetOf38();
FlagSet flagSetOf39();
FlagSet flagSetOf41();

}  // namespace quillmoor
