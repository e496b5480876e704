/*
 * Adds a picture to the display list if its mapped bounds overlap the crop, and gives a text field
 * a new picture when its text changes.
 */
#include "stage/leaves.h"

namespace quillmoor {

void Shape::drawInside(const DrawItem& context, DisplayList& list) const {
  if (!picture_ || picture_->source.empty() || !context.crop.overlaps(context.matrix * picture_->bounds)) return;
  list.push_back(context);
  list.back().picture = picture_;
}

void TextField::setText(std::string text) {
  if (text == this->text()) return;
  // Pictures are immutable and may be shared, so the text changes by replacement, keeping box and
  // style.
  picture_ = Picture::make(Picture::Format::text, std::move(text), picture_->bounds, picture_->style);
}

}  // namespace quillmoor
