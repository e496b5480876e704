/*
 * Turns presses on the thumb or track into a drag of the thumb, and the thumb's position into a
 * fraction for the callback. While the drag lasts, a frame listener polls the position; letting go
 * removes it and reports once more, so that movement since the last frame is not lost.
 */
#include "stage/scrollbar.h"

#include <cmath>

namespace quillmoor {

void Scrollbar::check(const Contract& contract) {
  contract.child("track", 1);
  contract.child("thumb", 1);
}

void Scrollbar::setUp(std::function<void(double)> onScroll) {
  onScroll_ = std::move(onScroll);
  child("thumb").handCursor = true;
  listen(Event::down, "grab", [this](Node& pressed) { grab(pressed); });
  listen(Event::upAnywhere, "letGo", [this] { letGo(); });
  listen(Event::leave, "letGo", [this] { letGo(); });
}

// The positions that the thumb can take.
Rect Scrollbar::travel() const {
  const Node& thumb = child("thumb");
  const Rect track = child("track").bounds();
  // The thumb's origin need not be its top edge. With a track from 20 to 220 and a thumb 40 high
  // whose origin is 5 below its top, the origin can go from 25 to 185.
  const double top = track.y + thumb.position.y - thumb.bounds().y;
  return {thumb.position.x, top, 0, track.height - thumb.bounds().height};
}

void Scrollbar::grab(const Node& pressed) {
  Node& thumb = child("thumb");
  if (!pressed.isWithin(thumb)) {
    thumb.position = travel().nearestTo(thumb.position + pointerPosition() - thumb.bounds().centre());
  }
  thumb.startDrag(travel());
  listen(Event::frame, "report", [this] { report(); });
}

void Scrollbar::letGo() {
  child("thumb").stopDrag();
  unlisten(Event::frame, "report");
  report();
}

void Scrollbar::report() {
  const Rect range = travel();
  // A thumb as tall as the track has nowhere to go and counts as being at the top.
  const double fraction = range.height > 0 ? (child("thumb").position.y - range.y) / range.height : 0;
  if (std::abs(fraction - fraction_) < 1e-9) return;
  fraction_ = fraction;
  onScroll_(fraction);
}

}  // namespace quillmoor
