/*
 * Plain value types for positions, boxes and affine maps, in double precision. A Matrix product
 * chains maps, and applying one to a Point or a Rect carries it into the outer space; inverse
 * leads back.
 */
#pragma once

#include <optional>

namespace quillmoor {

struct Point {
  double x = 0;
  double y = 0;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  double area() const { return width * height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  // Negative sizes and NaN count as empty, as neither is greater than 0.
  bool empty() const { return !(width > 0 && height > 0); }

  bool contains(Point point) const;
  bool contains(const Rect& other) const;
  // Rectangles that only touch along an edge do not overlap, since their common part has no area.
  bool overlaps(const Rect& other) const { return !intersected(other).empty(); }
  Point nearestTo(Point point) const;
  Rect intersected(const Rect& other) const;
  Rect united(const Rect& other) const;
  // A negative margin shrinks the box, and can turn it empty: a width of 15 with margin -10
  // becomes -5.
  Rect grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
  Rect moved(Point by) const { return {x + by.x, y + by.y, width, height}; }
  bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty). In a product the right-hand factor applies first.
struct Matrix {
  // The defaults form the identity, so a default Matrix leaves points where they are.
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  static Matrix translation(Point by) { return {1, 0, 0, 1, by.x, by.y}; }
  static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  static Matrix rotation(double degrees);
  static Matrix skewing(double xDegrees, double yDegrees);

  Point origin() const { return {tx, ty}; }
  // Drops the offset and keeps scale, turn and skew, as needed for mapping a distance or direction
  // rather than a position.
  Matrix linear() const { return {a, b, c, d, 0, 0}; }
  // None for a matrix that flattens the plane.
  std::optional<Matrix> inverse() const;

  Matrix operator*(const Matrix& first) const;
  Point operator*(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  // The bounding box of the mapped rectangle.
  Rect operator*(const Rect& rect) const;
  bool operator==(const Matrix&) const = default;
};

inline constexpr Rect kStageRect{0, 0, 800, 480};

}  // namespace quillmoor
