#pragma once

#include <string>

namespace quillmoor::pack {

// The SVG document with a path in place of each <text>. Each painting thread would otherwise have to load a font for
// every size on the screen, which takes longer than the rest of a room.
std::string withTextOutlined(const std::string& document);

}  // namespace quillmoor::pack
