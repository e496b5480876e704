/*
 * Lays out the level icons in pages of eight inside one holder and slides that holder by whole
 * pages. The offset lives in the shared globals, so the page can be rebuilt where it was left,
 * while `pageWidth` and the arrows are worked out from the product list. A tap on an icon stores
 * the level's path and moves the root to its loading page.
 */
#include "shell/level_menu.h"

#include <algorithm>

#include "stage/loader.h"

namespace quillmoor {
namespace {

constexpr int leng = 8;        // icons on a page
constexpr int colm = 2;        // lines of icons on a page
constexpr int row = leng / 2;  // icons in a line
constexpr int totWidth = 800;  // of a page
constexpr int iconWidth = 130;
constexpr int iconHeight = 160;
constexpr int gapWidth = 10;
constexpr int gapHeight = 20;
// Centres a line on the page: four icons and three gaps take 550, which leaves 125 on either side.
constexpr int startX = (totWidth - (row * iconWidth + (row - 1) * gapWidth)) / 2;
constexpr int startY = 90;

constexpr auto kIcon = "LEVEL_MC";
constexpr Time kSlideTime = 800ms;
constexpr double kDimmedAlpha = 0.3;

// Fills a page line by line, then moves one page width to the right. Index 5 lands at (265, 270),
// in the second line; index 8 starts the second page at (925, 90).
Point iconPosition(int index) {
  const int x = startX + (iconWidth + gapWidth) * (index % row) + totWidth * (index / leng);
  const int y = startY + (iconHeight + gapHeight) * (index / row % colm);
  return {static_cast<double>(x), static_cast<double>(y)};
}

// Puts the thumbnail into the icon's holder `Mc`, stretched to the size of its backing `Bg`.
void GetLevel_Icon_fun(Clip& icon, const std::shared_ptr<Node>& image) {
  const Rect size = icon.child("Bg").bounds();
  image->stretchTo(size.width, size.height);
  icon.child("Mc").addChild(image);
}

// Loads the icon's thumbnail. The icon works without one.
void LoadObj_fun(Clip& icon, const std::string& path) {
  const auto failed = [&icon](const std::string& message) { icon.trace("Cannot load the thumbnail " + message); };
  loadImage(icon, path, {.complete = std::bind_front(GetLevel_Icon_fun, std::ref(icon)), .failed = failed});
}

void setDimmed(Node& arrow, bool dimmed) {
  arrow.alpha = dimmed ? kDimmedAlpha : 1;
  // A dimmed arrow takes no input either, so it cannot ask for a page beyond the ends.
  arrow.setInput(!dimmed);
}

}  // namespace

void LevelMenu::check(Module& module, int frame) {
  const Contract root = module.requireRoot();
  root.child("PanelMc", frame).child("Cont", 1);
  for (const auto* name : {"left_btn", "right_btn", "home_btn"}) root.child(name, frame);
  const Contract icon = module.require(kIcon);
  icon.textField("title_txt", 1);
  for (const auto* name : {"Mc", "Bg", "Btn"}) icon.child(name, 1);
}

void LevelMenu::Menu_fun() {
  int index = 0;
  for (const ProductEntry& entry : globals_.ProductXML) addIcon(entry, iconPosition(index++));
  // Counts from 0: eight icons give page 0 and an offset of 0, nine give page 1 and -800. The
  // `max` keeps an empty list on page 0.
  const int pageLeng = std::max(index - 1, 0) / leng;  // the page of the last icon
  pageWidth = -totWidth * pageLeng;
  holder().position.x = globals_.PanelPos;

  root_.child("left_btn").listen(Event::down, "left_fun", [this] { left_fun(); });
  root_.child("right_btn").listen(Event::down, "right_fun", [this] { right_fun(); });
  root_.child("home_btn").listen(Event::down, "home_fun", [this] { home_fun(); });
  dimArrows();
}

void LevelMenu::addIcon(const ProductEntry& entry, Point position) {
  const auto icon = root_.module().make(kIcon);
  icon->position = position;
  holder().addChild(icon);
  icon->child<TextField>("title_txt").setText(entry.Title);
  LoadObj_fun(*icon, entry.Thumb);

  Clip& button = icon->child("Btn");
  button.handCursor = true;
  // The path is copied into the handler, which therefore does not depend on the entry.
  button.listen(Event::down, "GotoLevel_fun", [this, path = entry.pathSWF] { GotoLevel_fun(path); });
}

void LevelMenu::dimArrows() {
  // Offsets run from 0 down to `pageWidth`, so the left arrow, which leads onward, dims at the
  // lowest offset and the right one at 0.
  setDimmed(root_.child("left_btn"), globals_.PanelPos <= pageWidth);
  setDimmed(root_.child("right_btn"), globals_.PanelPos >= 0);
}

void LevelMenu::slideTo(int offset) {
  // Holds the target from the start of the slide, not the holder's present place, so the arrows
  // already match the page to come. The clamp needs `pageWidth` to be 0 or less, as `Menu_fun`
  // leaves it.
  globals_.PanelPos = std::clamp(offset, pageWidth, 0);
  dimArrows();
  // A count and not a flag, since one slide can begin before the time of another is up.
  ++slides_;
  const Point end{static_cast<double>(globals_.PanelPos), 0};
  root_.tween(holder(), {.duration = kSlideTime, .path = {end}}, [this] { --slides_; });
}

void LevelMenu::left_fun() {
  if (!isMoving()) slideTo(globals_.PanelPos - totWidth);
}

void LevelMenu::right_fun() { slideTo(globals_.PanelPos + totWidth); }

void LevelMenu::home_fun() {
  if (!isMoving()) root_.gotoAndStop("start");
}

void LevelMenu::GotoLevel_fun(const std::string& pathSWF) {
  if (isMoving()) return;
  // Stored before the jump, because the loading page reads the path from the globals.
  globals_.levelPath = pathSWF;
  root_.gotoAndStop("init");
}

}  // namespace quillmoor
