/*
 * Works out how a moving element stands on a given frame. The constructor reads the frames with
 * spanOf and picks an ease; at then turns a frame into a progress, that into a share of the full
 * motion, and the share into a pose.
 */
#include "pack/motion.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace quillmoor::pack {
namespace {

using std::numbers::pi;

// "return" and "shake" end where they began. Their test for t < 1 makes that an exact 0, which the
// sine of a rounded pi is not.
const std::map<std::string, double (*)(double)> kEases{
    {"smooth", [](double t) { return t * t * (3 - 2 * t); }},
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return t * (2 - t); }},
    {"return", [](double t) { return t < 1 ? std::sin(pi * t) : 0; }},
    {"shake", [](double t) { return t < 1 ? std::sin(4 * pi * t) : 0; }}};

}  // namespace

Span spanOf(const Element& element, std::string_view attribute, int length) {
  // A word that is no number becomes 0 and a number too high becomes length + 1, so both fail the
  // check below.
  const auto frame = [&](const std::string& word) {
    return word == "last" ? length : static_cast<int>(std::clamp(toNumber(word).value_or(0), 0.0, length + 1.0));
  };
  const auto words = split(element.get(attribute), "- ");
  const Span span =
      words.size() == 1 || words.size() == 2 ? Span{frame(words.front()), frame(words.back())} : Span{0, 0};
  if (span.first < 1 || span.first > span.last || span.last > length) {
    element.fail(fmt::format("has {}=\"{}\" in a timeline of {} frames", attribute, element.get(attribute), length));
  }
  return span;
}

Motion::Motion(const Element& element, int length)
    : over_(spanOf(element, "over", length)),
      arriving_(element.name == "arrive"),
      pivot_(element.point("pivot")),
      by_(element.point("by")),
      scale_(element.point("scale", {1, 1})),
      skew_(element.point("skew")),
      turn_(element.number("turn", 0)),
      alpha_(element.number("alpha", 1)) {
  element.allowOnly({"over", "ease", "pivot", "by", "alpha"});
  if (element.has("at") || element.has("transform")) element.fail("moves 'by' a distance and about a 'pivot'");
  const auto ease = kEases.find(element.get("ease", "smooth"));
  if (ease == kEases.end()) element.fail("has an unknown ease");
  ease_ = ease->second;
}

Pose Motion::at(int frame) const {
  // Over frames 2-5 the progress before easing is 0 on frame 1, 1/4 on frame 2 and 1 on frame 5.
  const double progress = ease_(std::clamp((frame - over_.first + 1.0) / (over_.last - over_.first + 1), 0.0, 1.0));
  const double share = arriving_ ? 1 - progress : progress;
  // Read from right to left: the pivot goes to the origin, the content is scaled, skewed and
  // turned there, then moves back and along by its share of the distance.
  return {Matrix::translation(pivot_ + by_ * share) * Matrix::rotation(turn_ * share) *
              Matrix::skewing(skew_.x * share, skew_.y * share) *
              Matrix::scaling(std::lerp(1, scale_.x, share), std::lerp(1, scale_.y, share)) *
              Matrix::translation(pivot_ * -1),
          std::lerp(1, alpha_, share)};
}

}  // namespace quillmoor::pack
