/*
 * Builds the app on files in memory and gives tests the means to look into it. The constructor
 * puts the small menu and advert modules and a list of eight levels in place; start() then shows
 * the shell, which loads the rest. Whatever a test wants to change in the files therefore has to
 * be changed before the step that reads it.
 */
#include "shell_fixture.h"

#include <fmt/format.h>

#include "host/painter.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

Programs programsFor(Adverts& adverts, const AdvertIds& ids) {
  Programs programs = shellPrograms(adverts, ids);
  programs.merge(HouseAdverts::programs());
  return programs;
}

// Drawn and encoded on the first call only; later calls return the same bytes.
const std::string& thumbnail() {
  static const std::string bytes = [] {
    const TemporaryFolder folder;
    Painter(30, 10).writePng(folder.path() / "thumbnail.png");
    return readFile(folder.path() / "thumbnail.png");
  }();
  return bytes;
}

// Searches depth first, a clip before its children, and skips nodes that are not clips. If a name
// occurs twice the first wins: "Cont" finds the shell's container, so the one in the panel has to
// be reached through PanelMc.
Clip* findWithin(Clip& clip, std::string_view name) {
  if (clip.name() == name || clip.symbol().name == name) return &clip;
  for (const auto& node : clip.children()) {
    auto* inner = dynamic_cast<Clip*>(node.get());
    if (Clip* found = inner ? findWithin(*inner, name) : nullptr) return found;
  }
  return nullptr;
}

}  // namespace

Library shellModule() { return LibraryBuilder().clip("Empty").clip("Shell", 1, {{"Empty", "Cont"}}).build("shell"); }

Library menuModule() {
  LibraryBuilder builder;
  builder.clip("Empty").clip("LoadingAnimation", 120).clip("ProgressClip", 100);
  builder.box("Control", 50, 50).button("Plain", 50, 50).box("HomeButton", 50, 50);
  builder.box("Backing", 110, 100).box("Face", 130, 160).text("Title");
  builder.clip("LEVEL_MC", 1, {{"Backing", "Bg"}, {"Empty", "Mc"}, {"Face", "Btn"}, {"Title", "title_txt", {0, 70}}});
  builder.clip("Panel", 1, {{"Empty", "Cont"}});
  // The last two numbers of a placement are its first and last frame. ContainerMc has one
  // placement across 12 to 17, so a level put in it during "init" survives the move to "game".
  // homeBtn has to stay last: that puts it above the level, and a shell test removes it with
  // pop_back().
  builder.clip("Menu", 17,
               {{"LoadingAnimation", "LoaderMc", {}, 1, 1},
                {"Control", "continue_btn", {400, 400}, 2, 2},
                {"Panel", "PanelMc", {}, 7, 7},
                {"Control", "left_btn", {740, 200}, 7, 7},
                {"Control", "right_btn", {10, 200}, 7, 7},
                {"Plain", "home_btn", {}, 7, 7},
                {"ProgressClip", "loader_mc", {}, 12, 12},
                {"Empty", "ContainerMc", {}, 12, 17},
                {"HomeButton", "homeBtn", {}, 17, 17}},
               {{2, "start"}, {7, "menu"}, {12, "init"}, {17, "game"}});
  Library library = builder.build("menu");
  library.frameRate = 60;
  return library;
}

Library advertsModule() {
  LibraryBuilder builder;
  builder.box("Banner", 800, 50).box("Close", 50, 50).area("Poster", kStageRect);
  return builder.clip("Interstitial", 1, {{"Poster"}, {"Close", "close_btn"}}).clip("Adverts").build("adverts");
}

ShellRig::ShellRig(const AdvertIds& ids, Adverts* service)
    : adverts(stage, ids), stage(host.platform(), programsFor(service ? *service : adverts, ids)) {
  host.files.addModule("Corvane.qmod", menuModule());
  host.files.addModule("Adverts.qmod", advertsModule());
  listLevels(8);
}

// Adds no module files: a test that opens level N must add "N.qmod" itself. A count of 0 gives a
// valid list without entries.
void ShellRig::listLevels(int count) {
  std::string layers;
  for (int number = 1; number <= count; ++number) {
    layers += fmt::format("<Layer Title='Level {0}' Thumb='{0}.png' pathSWF='{0}.qmod'/>", number);
    host.files.add(fmt::format("{}.png", number), thumbnail());
  }
  host.files.add("Product.xml", "<Product><Level>" + layers + "</Level></Product>");
}

void ShellRig::start(Time wait) {
  show(stage, shellModule(), "Shell.qmod");
  stage.advance(wait);
}

Clip* ShellRig::find(std::string_view name) const { return findWithin(stage.display(), name); }

// For nodes that must be there; find() is for those that may be absent.
Clip& ShellRig::clip(std::string_view name) const {
  if (Clip* found = find(name)) return *found;
  throw std::runtime_error(fmt::format("{} is not on the display", name));
}

std::vector<std::string> ShellRig::linesWith(std::string_view text) const {
  std::vector<std::string> lines = host.log;
  std::erase_if(lines, [&](const std::string& line) { return line.find(text) == std::string::npos; });
  return lines;
}

}  // namespace quillmoor
