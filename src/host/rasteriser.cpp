#include "host/rasteriser.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "host/cairo_handles.h"

namespace quillmoor {
namespace {

template <class T>
using GObjectPointer = std::unique_ptr<T, decltype(&g_object_unref)>;

// Parsed from memory and without a base address, a document can refer to no file.
GObjectPointer<RsvgHandle> parseSvg(const std::string& source) {
  // librsvg's parser takes a lock of its own for each element. Taking turns is no slower than contending for that, and
  // lets the first thread draw while the next one parses. A small document is done sooner than a waiting thread wakes.
  constexpr std::size_t kSmallDocument = 10'000;
  static std::mutex turn;
  const auto lock = source.size() > kSmallDocument ? std::unique_lock(turn) : std::unique_lock<std::mutex>();
  return {rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.data()), source.size(), nullptr),
          g_object_unref};
}

bool drawSvg(const std::string& source, cairo_t* canvas) {
  // Pictures have neither a size nor a view box, so the viewport does not scale them.
  const RsvgRectangle viewport{0, 0, kStageRect.width, kStageRect.height};
  const auto document = parseSvg(source);
  return document && rsvg_handle_render_document(document.get(), canvas, &viewport, nullptr);
}

Surface decodePng(std::string_view bytes) {
  const auto read = [](void* closure, unsigned char* data, unsigned length) {
    auto& rest = *static_cast<std::string_view*>(closure);
    if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, rest.data(), length);
    rest.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
  };
  return Surface(cairo_image_surface_create_from_png_stream(read, &bytes));
}

// A small file can unpack to gigabytes, so its header is asked first.
bool claimsHugeSize(std::string_view png) {
  constexpr std::size_t kWidthAt = 16;
  constexpr std::size_t kHeightAt = 20;
  constexpr std::uint32_t kLongestSide = 4096;
  const auto numberAt = [&](std::size_t offset) {
    std::uint32_t number = 0;
    for (const unsigned char byte : png.substr(offset, 4)) number = number << 8 | byte;
    return number;
  };
  return png.starts_with("\x89PNG") && png.size() > kHeightAt &&
         std::max(numberAt(kWidthAt), numberAt(kHeightAt)) > kLongestSide;
}

void drawPng(const Picture& picture, cairo_t* canvas) {
  clipTo(canvas, picture.bounds);
  cairo_set_source_surface(canvas, decodePng(picture.source).get(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
  cairo_paint(canvas);
}

// Text is laid out large and then scaled, so that no spacing is rounded to whole units.
constexpr double kLayoutSize = 1000;

// One line. It takes over the attribute.
GObjectPointer<PangoLayout> layOut(const std::string& words, const std::string& fontName, PangoAttribute* attribute) {
  const GObjectPointer<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                                             g_object_unref);
  GObjectPointer<PangoLayout> layout(pango_layout_new(context.get()), g_object_unref);
  PangoFontDescription* font = pango_font_description_from_string(fontName.c_str());
  pango_font_description_set_absolute_size(font, kLayoutSize * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, attribute);
  pango_layout_set_attributes(layout.get(), attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_single_paragraph_mode(layout.get(), true);
  const std::unique_ptr<char, decltype(&g_free)> text(g_utf8_make_valid(words.c_str(), -1), g_free);
  pango_layout_set_text(layout.get(), text.get(), -1);
  return layout;
}

// Its round ends reach beyond the words.
void drawPlate(const Rect& words, cairo_t* canvas) {
  cairo_move_to(canvas, words.x, words.centre().y);
  cairo_line_to(canvas, words.right(), words.centre().y);
  cairo_set_line_width(canvas, words.height);
  cairo_set_line_cap(canvas, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(canvas, 0.06, 0.04, 0.03, 0.85);
  cairo_stroke(canvas);
}

// One line, centred from top to bottom, and shrunk if it is wider than its box.
void drawText(const Picture& picture, cairo_t* canvas) {
  const TextStyle& style = picture.style;
  if (style.size <= 0) return;
  const double margin = style.plate ? picture.bounds.height / 2 : 0;
  const Rect box{picture.bounds.x + margin, picture.bounds.y, picture.bounds.width - 2 * margin, picture.bounds.height};
  const auto layout = layOut(picture.source, style.font, pango_attr_font_features_new("lnum,tnum"));

  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout.get(), &width, &height);
  const double scale = std::min(style.size / kLayoutSize, box.width / std::max(width, 1));
  const double indent = (box.width - width * scale) * static_cast<int>(style.align) / 2;
  if (style.plate) drawPlate({box.x + indent, box.y, width * scale, box.height}, canvas);
  applyMatrix(canvas, {scale, 0, 0, scale, box.x + indent, box.centre().y - height * scale / 2});
  const auto channel = [&](int shift) { return (style.colour >> shift & 0xFF) / 255.0; };
  cairo_set_source_rgb(canvas, channel(16), channel(8), channel(0));
  pango_cairo_layout_path(canvas, layout.get());
  cairo_fill(canvas);
}

}  // namespace

void rasterise(const Picture& picture, const Matrix& matrix, const Bitmap& bitmap, const Rect& band) {
  const Surface surface(bitmap.surfaceOn(band));
  // librsvg works from the canvas's matrix alone, so the band's offset goes there.
  cairo_surface_set_device_offset(surface.get(), 0, 0);
  const Canvas canvas(cairo_create(surface.get()));
  cairo_set_operator(canvas.get(), CAIRO_OPERATOR_CLEAR);
  cairo_paint(canvas.get());
  cairo_set_operator(canvas.get(), CAIRO_OPERATOR_OVER);
  applyMatrix(canvas.get(), Matrix::translation({-band.x, -band.y}) * matrix);
  switch (picture.format) {
    case Picture::Format::svg:
      drawSvg(picture.source, canvas.get());
      break;
    case Picture::Format::png:
      drawPng(picture, canvas.get());
      break;
    case Picture::Format::text:
      drawText(picture, canvas.get());
      break;
  }
}

std::string outlineOf(const Lettering& lettering) {
  const double scale = lettering.size / kLayoutSize;
  const auto spacing = static_cast<int>(lettering.spacing / scale * PANGO_SCALE);
  const auto layout = layOut(lettering.words, lettering.font, pango_attr_letter_spacing_new(spacing));
  int width = 0;
  pango_layout_get_pixel_size(layout.get(), &width, nullptr);
  const Point origin{width * lettering.anchor, 1.0 * pango_layout_get_baseline(layout.get()) / PANGO_SCALE};

  const Canvas canvas(cairo_create(Surface(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr)).get()));
  pango_cairo_layout_path(canvas.get(), layout.get());
  const std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(canvas.get()),
                                                                          cairo_path_destroy);
  std::string data;
  for (int at = 0; at < path->num_data; at += path->data[at].header.length) {
    const auto [type, length] = path->data[at].header;
    data += "MLCZ"[type];
    for (int index = 1; index < length; ++index) {
      const auto [x, y] = path->data[at + index].point;
      const Point point = lettering.at + (Point{x, y} - origin) * scale;
      data += fmt::format("{}{:.2f} {:.2f}", index > 1 ? " " : "", point.x, point.y);
    }
  }
  return data;
}

Rect measureSvg(const std::string& source) {
  constexpr double kFineness = 16;  // ink is measured in whole device units
  const Surface recording(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  const Canvas canvas(cairo_create(recording.get()));
  cairo_scale(canvas.get(), kFineness, kFineness);
  if (!drawSvg(source, canvas.get())) throw ContentError("the picture cannot be drawn");
  Rect ink;
  cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);
  return Matrix::scaling(1 / kFineness, 1 / kFineness) * ink;
}

Rect measurePng(const std::string& bytes) {
  if (claimsHugeSize(bytes)) throw ContentError("the image is too large");
  const Surface image = decodePng(bytes);
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) throw ContentError("not a whole PNG image");
  return {0, 0, 1.0 * cairo_image_surface_get_width(image.get()), 1.0 * cairo_image_surface_get_height(image.get())};
}

}  // namespace quillmoor
