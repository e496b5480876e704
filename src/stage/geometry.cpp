/*
 * Works out the rectangle and matrix operations that placing, drawing and hit-testing rest on.
 * Empty rectangles are neutral in a union and the common result of a failed intersection, so
 * callers can accumulate bounds from a default Rect.
 */
#include "stage/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmoor {
namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

bool Rect::contains(Point point) const {
  // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
  // belongs to one of them. The overload for rectangles lets edges coincide.
  return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
}

bool Rect::contains(const Rect& other) const {
  return other.x >= x && other.right() <= right() && other.y >= y && other.bottom() <= bottom();
}

Point Rect::nearestTo(Point point) const {
  // The result may lie on the right or bottom edge, which contains(Point) rejects: for kStageRect,
  // (900, 100) gives (800, 100).
  return {std::max(x, std::min(point.x, right())), std::max(y, std::min(point.y, bottom()))};
}

Rect Rect::intersected(const Rect& other) const {
  const double left = std::max(x, other.x);
  const double top = std::max(y, other.y);
  const Rect common{left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
  // Without a common area the width or height is zero or negative; all such cases become the same
  // zero Rect.
  return common.empty() ? Rect{} : common;
}

Rect Rect::united(const Rect& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  const double left = std::min(x, other.x);
  const double top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Matrix Matrix::rotation(double degrees) {
  const double sine = std::sin(radians(degrees));
  const double cosine = std::cos(radians(degrees));
  return {cosine, sine, -sine, cosine, 0, 0};
}

Matrix Matrix::skewing(double xDegrees, double yDegrees) {
  return {1, std::tan(radians(yDegrees)), std::tan(radians(xDegrees)), 1, 0, 0};
}

std::optional<Matrix> Matrix::inverse() const {
  const double determinant = a * d - b * c;
  // Written as a negated comparison so that a NaN determinant is refused too.
  if (!(std::abs(determinant) > 1e-9)) return std::nullopt;
  const Matrix undo{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
  // The translation is undone first, then the linear part: with scale 2 and tx 10, x = 14 goes
  // back to (14 - 10) / 2 = 2.
  return undo * translation({-tx, -ty});
}

Matrix Matrix::operator*(const Matrix& first) const {
  // The first matrix's offset must itself be mapped: translation by 10 after scaling by 2 takes x
  // = 1 to 12, the other order to 22.
  const Point moved = *this * first.origin();
  return {a * first.a + c * first.b,
          b * first.a + d * first.b,
          a * first.c + c * first.d,
          b * first.c + d * first.d,
          moved.x,
          moved.y};
}

Rect Matrix::operator*(const Rect& rect) const {
  const Point centre = *this * rect.centre();
  // Absolute values keep the box's size positive under turns and mirroring. A quarter turn makes a
  // 100 by 40 box 40 by 100 about the mapped centre.
  const double width = std::abs(a) * rect.width + std::abs(c) * rect.height;
  const double height = std::abs(b) * rect.width + std::abs(d) * rect.height;
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

}  // namespace quillmoor
