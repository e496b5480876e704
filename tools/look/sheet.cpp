/*
 * Builds a display list from the library's symbols without running a stage. Subjects first become
 * cells, each a symbol at one frame with the part of it to show; the sheet then places the cells
 * in a grid and draws every one by walking its placements recursively. Items are appended from
 * back to front, so the order of the drawing steps decides what covers what. Bounds are worked out
 * by a similar walk, which also counts placements that are hidden or not drawn.
 */
#include "look/sheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillmoor::look {
namespace {

struct Cell {
  const Symbol* symbol;
  int frame;
  Rect view;
  std::string caption;
};

// The picture's bounds reach 1 beyond the rectangle to leave room for an outline: half of a stroke
// 1.5 wide, 0.75, falls outside.
std::shared_ptr<const Picture> box(const Rect& rect, std::string_view style) {
  return Picture::make(
      Picture::Format::svg,
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg"><rect x="{}" y="{}" width="{}" height="{}" {}/></svg>)",
                  rect.x, rect.y, rect.width, rect.height, style),
      rect.grown(1));
}

// Holds references to the library and options, and cells point at the library's symbols, so both
// must outlive it. Add at least one subject before calling sheet(), which reads the first cell,
// and call that once, since it appends to the stored sheet.
class Layout {
 public:
  Layout(const Library& library, const Options& options) : library_(library), options_(options) {}

  void addSubject(const std::string& subject) {
    for (const Symbol& symbol : library_.symbols) {
      // Labels are tried before symbol names, so a label wins where both match. It is shown with
      // the whole stage in view.
      if (const auto frame = symbol.frameOf(subject)) return cells_.push_back({&symbol, *frame, kStageRect, subject});
    }
    const auto colon = subject.find(':');
    const Symbol* symbol = library_.find(subject.substr(0, colon));
    if (!symbol) throw ContentError(fmt::format("there is no label or symbol '{}'", subject));
    const int first = colon == std::string::npos ? 1 : std::atoi(subject.c_str() + colon + 1);
    const int last = colon == std::string::npos ? symbol->frames : first;
    Rect view;
    // All frames share one view that holds every one of them, so the symbol keeps its scale and
    // place from cell to cell.
    for (int frame = first; frame <= last; ++frame) view = view.united(boundsOf(*symbol, frame));
    view = view.grown(view.width / 20);
    // Replaces the measured view together with its margin.
    if (const auto& n = options_.view; !n.empty()) view = {n[0], n[1], n[2], n[3]};
    for (int frame = first; frame <= last; ++frame) cells_.push_back({symbol, frame, view, std::to_string(frame)});
  }

  Sheet sheet() {
    const std::size_t columns =
        options_.columns ? options_.columns : static_cast<std::size_t>(std::ceil(std::sqrt(cells_.size())));
    const Rect& first = cells_.front().view;
    // The first cell's proportions set the shape of all cells; views of another shape are fitted
    // inside.
    const Point size{kStageRect.width, kStageRect.width * first.height / first.width};
    const double gap = cells_.size() > 1 ? 8 : 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const Rect frame{static_cast<double>(i % columns) * (size.x + gap),
                       static_cast<double>(i / columns) * (size.y + gap), size.x, size.y};
      drawCell(cells_[i], frame);
      sheet_.bounds = sheet_.bounds.united(frame);
    }
    return sheet_;
  }

 private:
  // With frame 10 asked for, a clip of 4 frames shows its frame 4, and a still one its frame 1.
  int frameShownBy(const Symbol& symbol) const { return symbol.still ? 1 : std::min(options_.frame, symbol.frames); }

  Rect boundsOf(const Symbol& symbol, int frame) const {
    Rect bounds = symbol.picture ? symbol.picture->bounds : symbol.area;
    for (const Placement& placement : symbol.placements) {
      const Symbol& child = library_.symbols[placement.symbol];
      if (!placement.spans(frame)) continue;
      const Rect whole = placement.poseAt(frame).matrix * boundsOf(child, frameShownBy(child));
      // The crop is in the parent's coordinates, so it is applied after the placement's matrix.
      // Without a crop the bounds are intersected with themselves, which changes nothing.
      bounds = bounds.united(whole.intersected(placement.crop.value_or(whole)));
    }
    return bounds;
  }

  void drawCell(const Cell& cell, const Rect& frame) {
    // The smaller ratio fits the whole view into the cell without distortion.
    const double scale = std::min(frame.width / cell.view.width, frame.height / cell.view.height);
    DrawItem context{box(frame, R"(fill="#55606a")"), {}, 1, frame};
    sheet_.items.push_back(context);
    DrawItem inside = context;
    // Works from right to left: the view's centre goes to the origin, is scaled there, and then
    // moves to the centre of the cell.
    inside.matrix = Matrix::translation(frame.centre()) * Matrix::scaling(scale, scale) *
                    Matrix::translation(cell.view.centre() * -1);
    draw(*cell.symbol, cell.frame, inside, false);
    // Emptying the list here keeps these outlines out of the next cell. They are drawn after the
    // symbol so that nothing in it covers them.
    for (const Rect& spot : std::exchange(spots_, {})) {
      context.picture = box(spot, R"(fill="none" stroke="#0ff" stroke-width="1.5")");
      sheet_.items.push_back(context);
    }
    if (cells_.size() == 1) return;
    const Rect caption{frame.x, frame.bottom() - 36, 120, 36};
    for (const auto& picture : {box(caption, ""), Picture::make(Picture::Format::text, cell.caption, caption,
                                                                {"Cabin Bold", 30, 0xFFFFFF})}) {
      context.picture = picture;
      sheet_.items.push_back(context);
    }
  }

  void draw(const Symbol& symbol, int frame, DrawItem context, bool miniature) {
    context.picture = symbol.picture;
    if (symbol.picture && !symbol.picture->source.empty()) sheet_.items.push_back(context);
    // Inside a miniature the near placements are left out, elsewhere the far ones.
    const auto unwanted = miniature ? Placement::Distance::near : Placement::Distance::far;
    for (const Placement& placement : symbol.placements) {
      if (!placement.spans(frame) || placement.distance == unwanted || (placement.hidden && !options_.unhide)) continue;
      const Symbol& child = library_.symbols[placement.symbol];
      DrawItem inner = context;
      if (placement.crop) inner.crop = context.crop.intersected(context.matrix * *placement.crop);
      inner.matrix = context.matrix * placement.poseAt(frame).matrix;
      // Alpha builds up on the way down: a half-transparent child in a half-transparent parent is
      // drawn at 0.25.
      inner.alpha *= placement.poseAt(frame).alpha;
      draw(child, frameShownBy(child), inner, miniature || placement.miniature);
      const bool isNamed = !placement.name.empty() || !child.name.empty();
      if (options_.spots && !miniature && !placement.miniature && isNamed && child.hasTimeline()) {
        // The matrix already leads to the sheet, so the outline needs no further placing.
        spots_.push_back(inner.matrix * boundsOf(child, frameShownBy(child)));
      }
    }
  }

  const Library& library_;
  const Options& options_;
  std::vector<Cell> cells_;
  std::vector<Rect> spots_;
  Sheet sheet_;
};

}  // namespace

Sheet sheetOf(const Library& library, const std::vector<std::string>& subjects, const Options& options) {
  Layout layout(library, options);
  for (const std::string& subject : subjects) layout.addSubject(subject);
  return layout.sheet();
}

}  // namespace quillmoor::look
