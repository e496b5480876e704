/*
 * Writes libraries to module files and reads them back, then feeds the reader files that are cut
 * off, damaged, malformed or too costly to draw. The reader must return what was written or throw
 * a ContentError that names the cause. Some cases go through the real writer and others through
 * zipOf, which can pack contents the writer would not produce.
 */
#include "host/module_file.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <zip.h>

#include "host/disk_files.h"
#include "host/painter.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ModuleFileTest : public testing::Test {
 protected:
  std::string written(const Library& library) const {
    writeModuleFile(library, file_);
    return readFile(file_);
  }

  std::string zipOf(const std::map<std::string, std::string>& entries) const {
    zip_t* zip = zip_open(file_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
      // The last zero leaves the buffer with the caller. libzip reads it only in zip_close, so
      // entries must stay alive until then.
      zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    }
    zip_close(zip);
    return readFile(file_);
  }

  // Sets fields away from their defaults, so that one lost on the way shows up in the comparison.
  // The text holds characters that XML must escape.
  static Library sample() {
    LibraryBuilder builder;
    builder.sound("click").picture("Face", {-1, 2, 30.5, 40}).text("Words", {1, 2, 3, 4}, "<Tom & \"Ann\">");
    builder.button("Bell", 5, 6).clip("Room", 3, {{"Face"}, {"Bell", "bell", {}, 2, 3}}, {{2, "open"}}).still();
    // The Bell is the second placement of Room, the clip added last. The reference points into the
    // builder, so the changes must come before build.
    Placement& bell = builder.latest().placements[1];
    bell.poses = {{{1, 2, 3, 4, 5.25, -6}, 0.5}, {}};
    bell.crop = {1, 2, 3, 4};
    bell.distance = Placement::Distance::far;
    bell.miniature = bell.hidden = bell.inert = true;
    Library library = builder.build("level");
    library.frameRate = 60;
    return library;
  }

 private:
  TemporaryFolder folder_;
  // Its initialiser uses folder_, which therefore has to be declared first.
  std::filesystem::path file_ = folder_.path() / "test.qmod";
};

// Returns references into p, so the result must not outlive the placement.
auto fieldsOf(const Placement& p) {
  return std::tie(p.symbol, p.name, p.first, p.last, p.poses, p.crop, p.distance, p.miniature, p.hidden, p.inert);
}

// Compares pictures by their key, with 0 for none. The tuples for the placements refer into s,
// which has to outlive the result.
auto fieldsOf(const Symbol& s) {
  std::vector<decltype(fieldsOf(Placement{}))> placements;
  for (const Placement& placement : s.placements) placements.push_back(fieldsOf(placement));
  return std::tuple(s.name, s.kind, s.frames, s.still, s.labels, placements, s.picture ? s.picture->key : 0, s.area);
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

// Groups g1 to gN, each of which refers to the one before it in the way given.
std::string chainOf(const std::string& link, int length) {
  std::string elements = "<rect id='g0' width='9' height='9'/>";
  // The link receives the group's own number and the one before it. Numbered placeholders let a
  // link use the earlier one twice.
  for (int i = 1; i <= length; ++i) elements += fmt::format(fmt::runtime(link), i, i - 1);
  return elements;
}

TEST_F(ModuleFileTest, ReadsBackAllThatWasWritten) {
  const Library before = sample();
  const Library after = readModuleFile(written(before));
  EXPECT_EQ(std::tie(after.program, after.frameRate, after.root),
            std::tie(before.program, before.frameRate, before.root));
  EXPECT_EQ(*after.sounds.at("click"), "click");
  ASSERT_EQ(after.symbols.size(), before.symbols.size());
  // The symbols must come back in the same order, since they are compared by index.
  for (std::size_t i = 0; i < before.symbols.size(); ++i) {
    EXPECT_TRUE(fieldsOf(after.symbols[i]) == fieldsOf(before.symbols[i])) << before.symbols[i].name;
  }
}

TEST_F(ModuleFileTest, ACutOffFileIsRefusedAndADamagedOneIsNeverMisread) {
  const std::string bytes = written(sample());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Cut at each length from zero to one byte short, the file must always be refused.
    EXPECT_THROW(readModuleFile(bytes.substr(0, at)), ContentError) << at;
    std::string damaged = bytes;
    // Flips four of the eight bits, so the byte is sure to change.
    damaged[at] ^= 0x55;
    try {
      const Library library = readModuleFile(damaged);
      // Damage may fall on a byte that does not matter, so reading is allowed to succeed, but then
      // the contents must be right.
      EXPECT_EQ(*library.sounds.at("click"), "click") << at;
      EXPECT_EQ(library.symbols.at(0).picture->key, sample().symbols[0].picture->key) << at;
    } catch (const ContentError&) {
    }
  }
}

TEST_F(ModuleFileTest, AMalformedLibraryIsRefusedWithTheReason) {
  const auto symbols = [](const std::string& xml) {
    return "<library version='1'><symbols>" + xml + "</symbols></library>";
  };
  // Each library is paired with a part of the message it must cause. A sound name that climbs out
  // of its folder is only looked up inside the zip. The last entry is 65 MiB of spaces, which pack
  // into very little, so the limit has to apply to the unpacked size.
  const std::map<std::string, std::string> reasons{
      {"<library", "library.xml is malformed"},
      {"<library version='2'/>", "another version"},
      {"<library version='1'><sound name='../../etc/passwd'/></library>", "it lacks sounds/../../etc/passwd.ogg"},
      {symbols("<script/>"), "'script' is not understood"},
      {symbols("<picture bounds='0 0 1 1'/>"), "it lacks pictures/0.svg"},
      {symbols("<area bounds='0 0 1'/>"), "numbers are missing"},
      {symbols("<area bounds='0 0 1 nan'/>"), "a number is malformed"},
      {symbols("<area bounds='0 0 1 1e30'/>"), "a number is malformed"},
      {symbols("<text size='9' align='left' bounds='0 0 1 1' text='" + std::string(99'999, 'a') + "'/>"), "too long"},
      {std::string(65 << 20, ' '), "it unpacks to too much"},
  };
  for (const auto& [xml, reason] : reasons) {
    const std::string bytes = zipOf({{"library.xml", xml}});
    EXPECT_THAT([&] { readModuleFile(bytes); }, ThrowsMessage<ContentError>(HasSubstr(reason)));
  }
}

TEST_F(ModuleFileTest, APictureThatWouldExhaustThePainterIsRefused) {
  // Small texts with a large cost. In the doubling case each group draws the one before it twice,
  // so g25 alone draws g0 2^25 = 33,554,432 times. The deep groups and long chains would instead
  // exhaust a recursive walk.
  const std::map<std::string, std::string> pictures{
      {"malformed", "<g>"},
      {"a circle of references", "<g id='a'><use href='#a'/></g>"},
      {"a file outside", "<use href='other.svg#a'/>"},
      {"deep groups", repeated("<g>", 50'000) + repeated("</g>", 50'000)},
      {"a long chain", "<defs>" + chainOf("<use id='g{}' href='#g{}'/>", 20'000) + "</defs><use href='#g20000'/>"},
      {"doubling", chainOf("<g id='g{0}'><use href='#g{1}'/><use href='#g{1}'/></g>", 25)},
      {"a chain of cuts", chainOf("<clipPath id='g{}'><rect clip-path='url(#g{})'/></clipPath>", 500)},
      {"a filter",
       "<filter id='f'><feMorphology radius='9999'/></filter><rect width='9' height='9' filter='url(#f)'/>"},
  };
  for (const auto& [name, elements] : pictures) {
    Library library = sample();
    // Replaced after the library is built, so the writer packs it as it stands and the refusal
    // comes from the reader.
    library.symbols[0].picture = svgPicture(elements, kStageRect);
    const std::string bytes = written(library);
    EXPECT_THAT([&] { readModuleFile(bytes); }, ThrowsMessage<ContentError>(HasSubstr("pictures/0.svg"))) << name;
  }
}

TEST(DiskFilesTest, DecodesAWholeImageAndRefusesTheRest) {
  const TemporaryFolder folder;
  DiskFiles files(folder.path());
  Painter(30, 20).writePng(folder.path() / "small.png");
  // Only one pixel high, so it is the width of 9000 that gets this image refused, not its area.
  Painter(9000, 1).writePng(folder.path() / "wide.png");
  const std::string png = readFile(folder.path() / "small.png");

  EXPECT_EQ(files.decodeImage(png)->bounds, (Rect{0, 0, 30, 20}));
  EXPECT_THROW(files.decodeImage(png.substr(0, png.size() / 2)), ContentError);
  EXPECT_THROW(files.decodeImage(readFile(folder.path() / "wide.png")), ContentError);
  // No name, the folder itself and a file that is not there: none of them can be opened as a file.
  for (const char* path : {"", ".", "missing.png"}) EXPECT_THROW(files.open(path), ContentError) << path;
}

}  // namespace
}  // namespace quillmoor
