/*
 * Lays the views out as labelled frames of one timeline. scenes finds the series and the frame of
 * each view, and shoot builds that frame: a walk through the view's camera adds things to the
 * timeline and collects the backdrop, hot spots and controls in a Shot, which shoot then puts
 * below or above the things. closeUp fills in the hot spots during such a walk. scenery and
 * flattened use the walk for another end, one drawing of a whole scene as it looks on frame 1.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "pack/compiler.h"

namespace quillmoor::pack {
namespace {

// The number in "zoom12", if the label belongs to the series.
std::optional<int> numberIn(const std::string& label, const Element& series) {
  const std::string& prefix = series.get("prefix");
  const auto number = label.starts_with(prefix) ? toNumber(label.substr(prefix.size())) : std::nullopt;
  if (!number || *number < series.number("from", 1) || *number > series.number("to", *number)) return std::nullopt;
  return static_cast<int>(*number - series.number("from", 1)) + 1;
}

}  // namespace

void Compiler::scenes(const Element& element, const Context& context) {
  element.allowOnly({"window"});
  for (const Element& series : element.children) series.allowOnly({"prefix", "first", "from", "to", "mark"});
  for (const View& view : views_.all()) {
    const auto series = std::ranges::find_if(
        element.children, [&](const Element& candidate) { return numberIn(view.label(), candidate).has_value(); });
    if (series == element.children.end()) view.element->fail("has a label that belongs to no series");
    // The view's own 'frame' wins. Otherwise, in a series with first="20" and from="5", zoom7 is
    // the third view and falls on 20 + 3 - 1 = 22.
    const int frame = static_cast<int>(
        view.element->number("frame", series->number("first", 1) + *numberIn(view.label(), *series) - 1));
    if (frame < context.span.first || frame > context.span.last ||
        !context.timeline->labels.emplace(frame, view.label()).second) {
      view.element->fail(fmt::format("falls on frame {}, which is not free", frame));
    }
    shoot(view, *series, element.rect("window"), Context::of(*context.timeline, {frame, frame}));
  }
}

// Back to front: the drawing, the hot spots, the things, what the series adds to each view, the view's controls.
void Compiler::shoot(const View& view, const Element& series, const Rect& window, Context context) {
  auto& placements = context.timeline->placements;
  // An index and not an iterator, which would not survive the growth of the vector.
  const auto start = std::ssize(placements);
  Shot shot{&view, window};
  // Only what is walked with 'inside' goes through the camera. The marks, the series' content and
  // the controls use 'context' and so keep their place and size in the window.
  Context inside = context;
  inside.shot = &shot;
  inside.transform(view.camera(window));
  if (view.hasOwnDrawing()) {
    inside.owner = &view;
    for (const Element& child : view.element->children) {
      if (child.name == "near" || child.name == "controls") walk(child, inside);
    }
  } else {
    inside.owner = &view.scene();
    walkChildren(*view.scene().element, inside);
  }

  // This insert and the next go in at the same place, so the later one ends up lower: the
  // backdrop, then the spots, then the things.
  placements.insert(placements.begin() + start, shot.spots.begin(), shot.spots.end());
  const std::vector<Placement> backdrop = tiles(*view.element, shot.backdrop, window, context);
  placements.insert(placements.begin() + start, backdrop.begin(), backdrop.end());
  placements.insert(placements.end(), shot.spotsAbove.begin(), shot.spotsAbove.end());
  if (series.has("mark")) markSpots(shot, series, context);
  walkChildren(series, context);
  for (const Element* controls : shot.controls) walkChildren(*controls, context);
}

// Puts the series' mark on the lower right corner of each hot spot, but clear of the window's edges.
void Compiler::markSpots(const Shot& shot, const Element& series, const Context& context) {
  constexpr double kInset = 14;
  constexpr double kMargin = 70;
  for (const auto* spots : {&shot.spots, &shot.spotsAbove}) {
    for (const Placement& spot : *spots) {
      // A spot's matrix maps the unit square to its rectangle, so Point{1, 1} is its lower right
      // corner.
      const Point corner = spot.poses.front().matrix * Point{1, 1} - Point{kInset, kInset};
      Context there = context;
      there.transform(Matrix::translation(shot.window.grown(-kMargin).nearestTo(corner)));
      place(series, {.symbol = symbolNamed(series, series.get("mark")), .inert = true}, there);
    }
  }
}

// The drawing in tiles, each holding only what shows in it: reading SVG is what the painter's threads cannot share out.
std::vector<Placement> Compiler::tiles(const Element& source, const std::vector<Run>& runs, const Rect& window,
                                       Context context) {
  constexpr int kColumns = 3;
  constexpr int kRows = 2;
  constexpr double kOverlap = 2;  // so that a tile still fills its place when it is snapped to whole pixels
  // Rounding up makes the tiles cover the window. In a window 800 wide they are 267 wide, and the
  // third, from 534 to 801, is cut back to 800.
  const Point size{std::ceil(window.width / kColumns), std::ceil(window.height / kRows)};
  std::vector<Placement> tiles;
  for (int index = 0; index < kColumns * kRows; ++index) {
    context.crop =
        Rect{window.x + index % kColumns * size.x, window.y + index / kColumns * size.y, size.x, size.y}.intersected(
            window);
    const Rect bounds = context.crop->grown(kOverlap);
    tiles.push_back(placed({.symbol = pictureOf(source, backdropWithin(runs, bounds), bounds)}, context));
  }
  return tiles;
}

std::string Compiler::backdropWithin(const std::vector<Run>& runs, const Rect& window) {
  std::string all;
  for (const Run& run : runs) {
    // The window is taken back into the run's coordinates, as the run's matrix is applied only to
    // the finished drawing.
    const Rect inner = run.matrix.inverse().value_or(Matrix{}) * window;
    std::string svg;
    for (const Element* element : run.elements) svg += drawings_.svgWithin(*element, inner, run.styles);
    if (!svg.empty()) all += transformed(run.matrix, styled(run.styles, svg));
  }
  return all;
}

void Compiler::closeUp(const Element& element, Context context) {
  const View* view = views_.find(element.get("label"));
  if (!view) element.fail("cannot stand here");
  Shot& shot = *context.shot;
  // Only a direct child of the view being shot gets a hot spot; the content of deeper close-ups is
  // walked all the same. In scenery the shot has no view, so a close-up with a parent gets none.
  if (view->parent == shot.view) {
    auto& spots = element.isSet("above") ? shot.spotsAbove : shot.spots;
    spots.push_back(spot(element, element.rect("spot"), element.get("name", view->label()), context));
  }
  context.owner = view;
  walkChildren(element, context);
}

// A button that draws nothing, or a `symbol` stretched from the unit square over the rectangle.
Placement Compiler::spot(const Element& element, const Rect& rect, const std::string& name, Context context) {
  context.transform({rect.width, 0, 0, rect.height, rect.x, rect.y});
  if (element.has("symbol"))
    return placed({.symbol = symbolNamed(element, element.get("symbol")), .name = name}, context);
  const std::size_t button = add({.kind = Symbol::Kind::button, .placements = {{.symbol = areaOf({0, 0, 1, 1})}}});
  return placed({.symbol = button, .name = name}, context);
}

std::string Compiler::scenery(const Element& element, const Rect& window) {
  element.allowOnly({"of"});
  const View* view = views_.find(element.get("of"));
  if (!view || view->parent) element.fail("names no scene");
  // Holds the scenes being drawn, so that one that shows itself, even by way of another, fails
  // instead of recursing without end.
  if (!underWay_.insert(view->element).second) element.fail("stands in the scene that it shows");
  Symbol things;
  Shot shot{nullptr, window};
  Context context = Context::of(things, {1, 1});
  context.shot = &shot;
  context.owner = view;
  walkChildren(*view->element, context);
  std::string svg = backdropWithin(shot.backdrop, window);
  // The things go over the backdrop; the hot spots collected in the shot are left out.
  for (const Placement& thing : things.placements) svg += flattened(thing, window);
  underWay_.erase(view->element);
  return svg;
}

// What the placement shows on frame 1, seen from afar, as one drawing.
std::string Compiler::flattened(const Placement& placement, const Rect& window) {
  const Pose& pose = placement.poses.front();
  const bool shows = placement.spans(1) && !placement.hidden && placement.distance != Placement::Distance::near;
  // The alpha is not carried over, so a thing is drawn in full from 0.5 up and not at all below.
  // The inverse is tested here because the next line reads it unchecked.
  if (!shows || pose.alpha < 0.5 || !pose.matrix.inverse()) return "";
  const Rect inner = *pose.matrix.inverse() * window;
  if (!reach_[placement.symbol].overlaps(inner)) return "";
  std::string svg = svgOfPicture_.contains(placement.symbol) ? svgOfPicture_.at(placement.symbol) : "";
  // The window goes down in the symbol's own coordinates, so each level can skip what lies outside
  // it.
  for (const Placement& child : library_.symbols[placement.symbol].placements) svg += flattened(child, inner);
  if (svg.empty()) return svg;
  svg = transformed(pose.matrix, svg);
  // The crop is in the parent's coordinates, so it is applied outside the transform.
  if (!placement.crop) return svg;
  const Rect& crop = *placement.crop;
  // A crop of 100 by 50 at 10, 20 gives M10 20H110V70H10z.
  const std::string outline = fmt::format("M{} {}H{}V{}H{}z", crop.x, crop.y, crop.right(), crop.bottom(), crop.x);
  return styled({drawings_.styleOf({"g", {{"within", outline}}, {}, "", ""})}, svg);
}

}  // namespace quillmoor::pack
