/*
 * Turns the text of a target into a node of the display tree, and a node into a point where a
 * press lands on it. The text picks one of three searches: by item number, by id or by a dotted
 * path of names. For the point, the middle of the node's part in view is tried first. Failing
 * that, the edges of whatever could take the press divide this part into cells, whose middles are
 * put to the stage's own hit test, nearest first.
 */
#include "drive/targets.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <vector>

#include "drive/node_view.h"
#include "drive/words.h"

namespace quillmoor {
namespace {

const Node* findById(const Node& node, std::uint64_t id) {
  if (node.id() == id) return &node;
  for (const auto& child : NodeView(node).children()) {
    if (const Node* found = findById(*child, id)) return found;
  }
  return nullptr;
}

// A step may match at any depth: "gameMc.zoom3" needs a gameMc somewhere below the ancestor and a
// zoom3 somewhere below that. Later children are searched first, and a hidden child is passed over
// with all it holds.
const Node* findByPath(const Node& ancestor, std::string_view path) {
  const std::size_t dot = path.find('.');
  const std::string_view step = path.substr(0, dot);
  // An empty path or step, as in "a..b" or "a.", matches nothing, not even a node without a name.
  if (step.empty()) return nullptr;
  for (const auto& child : NodeView(ancestor).children() | std::views::reverse) {
    if (!child->visible) continue;
    if (const NodeView view(*child); view.name() == step || view.symbol() == step) {
      if (dot == path.npos) return child.get();
      if (const Node* found = findByPath(*child, path.substr(dot + 1))) return found;
    }
    // Also reached when the child matched but the rest of the path was not below it, so a deeper
    // node of the same name gets its turn.
    if (const Node* found = findByPath(*child, path)) return found;
  }
  return nullptr;
}

constexpr std::string_view kItemPrefix = "item:";

// The inventory slot that shows the item.
const Node* findItem(const Clip& display, std::string_view number) {
  const Node* column = findByPath(display, "mcContainer");
  if (!column) return nullptr;
  for (const auto& slot : NodeView(*column).children()) {
    const NodeView view(*slot);
    // Text that is no number parses to nothing, which equals no frame.
    if (slot->visible && view.symbol() == "containermc" && view.frame() == parseNumber<int>(number)) return slot.get();
  }
  return nullptr;
}

// Lines that cut an area into cells, within each of which the hit test gives one answer.
struct Cuts {
  std::vector<double> across;
  std::vector<double> down;

  void add(const Rect& rect) {
    across.insert(across.end(), {rect.x, rect.right()});
    down.insert(down.end(), {rect.y, rect.bottom()});
  }
};

void cutAlongEdges(const Node& node, const Rect& area, Cuts& cuts) {
  // A node that neither takes a press nor lets its children take one cannot change the answer, so
  // its whole branch adds no cuts.
  if (!node.visible || (!node.mouseEnabled && !node.mouseChildren)) return;
  const Rect part = NodeView(node).bounds().intersected(area);
  if (part.empty()) return;
  cuts.add(part);
  for (const auto& child : NodeView(node).children()) cutAlongEdges(*child, part, cuts);
}

// Cuts at 30, 0, 10.05 and 10 give the middles 5 and 20.025; the sliver from 10 to 10.05 is
// dropped, as are repeated cuts.
std::vector<double> middlesBetween(std::vector<double> cuts) {
  constexpr double kThinnest = 0.1;  // anything less is a rounding error between edges that meet
  std::ranges::sort(cuts);
  std::vector<double> middles;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    if (cuts[i] - cuts[i - 1] >= kThinnest) middles.push_back((cuts[i - 1] + cuts[i]) / 2);
  }
  return middles;
}

std::vector<Point> pointsToTry(const Clip& display, const Rect& area) {
  // The edges of a turned node are not those of its bounds, so an even grid is added.
  constexpr int kGrid = 16;
  Cuts cuts;
  // An area 160 wide gets a cut at every 10. The left and top edges are added 16 times over, which
  // does no harm because repeats form no cell.
  for (int i = 1; i <= kGrid; ++i) cuts.add({area.x, area.y, area.width * i / kGrid, area.height * i / kGrid});
  cutAlongEdges(display, area, cuts);
  std::vector<Point> points;
  const auto rows = middlesBetween(cuts.down);
  for (const double x : middlesBetween(cuts.across)) {
    for (const double y : rows) points.push_back({x, y});
  }
  std::ranges::stable_sort(points, {}, [middle = area.centre()](Point point) {
    const Point away = point - middle;
    return away.x * away.x + away.y * away.y;
  });
  return points;
}

}  // namespace

std::optional<Point> parsePoint(std::string_view target) {
  constexpr double kFarthest = 1e6;
  const std::size_t comma = target.find(',');
  if (comma == target.npos) return std::nullopt;
  const auto x = parseNumber<double>(target.substr(0, comma));
  const auto y = parseNumber<double>(target.substr(comma + 1));
  // The comparison is negated so that NaN, which the parser accepts as a number, is refused
  // together with infinity.
  if (!x || !y || !(std::abs(*x) + std::abs(*y) <= kFarthest)) return std::nullopt;
  return Point{*x, *y};
}

bool namesItem(std::string_view target) { return target.starts_with(kItemPrefix); }

const Node* findNode(const Clip& display, std::string_view target) {
  if (namesItem(target)) return findItem(display, target.substr(kItemPrefix.size()));
  if (!target.starts_with('@')) return findByPath(display, target);
  const auto id = parseNumber<std::uint64_t>(target.substr(1));
  return id ? findById(display, *id) : nullptr;
}

std::optional<Point> reachablePoint(const Node& node) {
  Stage& stage = node.stage();
  const auto reaches = [&](Point point) {
    const Node* hit = stage.pointer().targetAt(point);
    return hit && hit->isWithin(node);
  };
  const Rect area = NodeView(node).bounds().intersected(stage.view);
  if (area.empty()) return std::nullopt;
  if (reaches(area.centre())) return area.centre();
  const auto points = pointsToTry(stage.display(), area);
  const auto found = std::ranges::find_if(points, reaches);
  return found == points.end() ? std::nullopt : std::optional(*found);
}

}  // namespace quillmoor
