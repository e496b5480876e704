/*
 * Answers lookups in the symbol library and checks its content before clips are built from it.
 * validate goes through the symbols in order and hands each one the extents of those before it, so
 * size and depth add up in one pass without recursion. The first fault throws ContentError.
 */
#include "stage/library.h"

#include <fmt/core.h>

#include <algorithm>

namespace quillmoor {
namespace {

constexpr int kMostFrames = 10'000;
constexpr int kHighestFrameRate = 240;
constexpr std::size_t kDeepestNesting = 32;
constexpr std::size_t kMostPlacements = 5'000;
constexpr std::ptrdiff_t kMostNodes = 20'000;

struct Extent {
  // A symbol that places nothing has depth 1 and one node, itself.
  std::size_t depth = 1;
  std::ptrdiff_t nodes = 1;  // on the fullest frame
};

void expect(bool holds, const Symbol& symbol, std::string_view fault) {
  if (!holds) throw ContentError(fmt::format("symbol '{}' {}", symbol.name, fault));
}

Extent validateSymbol(const Symbol& symbol, const std::vector<Extent>& earlier) {
  expect(symbol.frames >= 1 && symbol.frames <= kMostFrames, symbol, "has an impossible frame count");
  // TextField reads its picture without a null test, so a text symbol must have one; an area draws
  // nothing and needs none.
  expect(symbol.hasTimeline() || symbol.kind == Symbol::Kind::area || symbol.picture, symbol, "has no picture");
  for (const auto& [frame, label] : symbol.labels) {
    expect(frame >= 1 && frame <= symbol.frames, symbol, "has a label outside its frames");
  }
  expect(symbol.placements.size() <= kMostPlacements, symbol, "has too many children");
  Extent extent;
  std::map<int, std::ptrdiff_t> gains;  // of nodes, by frame
  for (const Placement& placement : symbol.placements) {
    // `earlier` holds as many extents as there are symbols before this one, so this also rules out
    // a symbol that contains itself, directly or through others.
    expect(placement.symbol < earlier.size(), symbol, "places a symbol that does not come before it");
    expect(placement.first >= 1 && placement.first <= placement.last && placement.last <= symbol.frames, symbol,
           "places a child outside its frames");
    // poseAt takes the last index as size() - 1, which would wrap round for an empty list.
    expect(!placement.poses.empty(), symbol, "places a child without a pose");
    extent.depth = std::max(extent.depth, earlier[placement.symbol].depth + 1);
    gains[placement.first] += earlier[placement.symbol].nodes;
    // The nodes leave on the frame after the last. With 5 nodes on frames 1 to 3 and 4 on frames 3
    // to 6, the running total below is 6, 10, 5, 1, and the fullest frame has 10.
    gains[placement.last + 1] -= earlier[placement.symbol].nodes;
  }
  std::ptrdiff_t nodes = 1;
  for (const auto& [frame, gain] : gains) {
    nodes += gain;
    extent.nodes = std::max(extent.nodes, nodes);
  }
  expect(extent.depth <= kDeepestNesting && extent.nodes <= kMostNodes, symbol, "is too large");
  return extent;
}

}  // namespace

std::shared_ptr<const Picture> Picture::make(Format format, std::string source, Rect bounds, TextStyle style) {
  // Built while `style` is still whole, since it is moved into the picture below. Equal source,
  // bounds and style give an equal key.
  const std::string look =
      fmt::format("{} {} {} {} {} {} {} {} {}", bounds.x, bounds.y, bounds.width, bounds.height, style.font, style.size,
                  style.colour, static_cast<int>(style.align), style.plate);
  const std::hash<std::string> hash;
  const std::uint64_t key = hash(source) * 31 + hash(look);
  return std::make_shared<const Picture>(Picture{format, std::move(source), bounds, std::move(style), key});
}

const Pose& Placement::poseAt(int frame) const {
  // Clamped at both ends: with first = 10 and three poses, frame 11 gets the second pose, and
  // frame 12 and later ones the third.
  return poses[std::min(static_cast<std::size_t>(std::max(frame - first, 0)), poses.size() - 1)];
}

std::optional<int> Symbol::frameOf(std::string_view label) const {
  // Labels are ordered by frame, so of two equal labels the earlier frame wins.
  for (const auto& [frame, text] : labels) {
    if (text == label) return frame;
  }
  return std::nullopt;
}

const Placement* Symbol::placed(std::string_view childName, int frame) const {
  const auto found = std::ranges::find_if(placements, [&](const Placement& placement) {
    // Far placements are skipped because layOut leaves them out of a clip that is not a miniature.
    return placement.name == childName && placement.spans(frame) && placement.distance != Placement::Distance::far;
  });
  return found == placements.end() ? nullptr : &*found;
}

const Symbol* Library::find(std::string_view name) const {
  const auto found = std::ranges::find(symbols, name, &Symbol::name);
  return found == symbols.end() ? nullptr : &*found;
}

void Library::validate() const {
  if (frameRate < 1 || frameRate > kHighestFrameRate) throw ContentError("its frame rate is impossible");
  // The bounds test comes first, which also refuses an empty library before symbols[root] is read.
  if (root >= symbols.size() || symbols[root].kind != Symbol::Kind::clip) throw ContentError("its root is not a clip");
  std::vector<Extent> extents;
  for (const Symbol& symbol : symbols) extents.push_back(validateSymbol(symbol, extents));
}

}  // namespace quillmoor
