/*
 * Converts between a Library and a module file, a zip archive with library.xml, an SVG for each
 * picture symbol and an Ogg file for each sound. Reading parses the description, then shares the
 * symbols out among threads, and lastly fetches the sounds; content that fails a check ends the
 * load with a ContentError. Writing produces the elements and attributes that the reading half
 * looks up, so the two must change together.
 */
#include "host/module_file.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <pugixml.hpp>
#include <sstream>

#include "host/svg_limits.h"
#include "host/workers.h"

namespace quillmoor {
namespace {

// readModuleFile refuses every other number, so a change that existing readers would misunderstand
// needs a new one.
constexpr int kVersion = 1;
constexpr std::size_t kMostUnpackedBytes = 64 * 1024 * 1024;
constexpr std::size_t kLongestText = 1'000;
constexpr double kLargestNumber = 1e6;
// In this list and the two below, a word's position is the value of its enumerator, for reading
// and writing alike. The order must follow the enums.
constexpr std::array<std::string_view, 5> kKinds{"clip", "button", "picture", "area", "text"};
constexpr std::array<std::string_view, 3> kDistances{"any", "near", "far"};
constexpr std::array<std::string_view, 3> kAlignments{"left", "centre", "right"};

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Opening an archive turns each entry's date into local time. With no TZ, the C library looks at the zone file again
// for every one, under a lock that the threads below queue for: half of a level's load. Naming the zone that it uses
// anyway, before any thread starts, makes it read the file once.
[[maybe_unused]] const bool zoneIsNamed = setenv("TZ", ":/etc/localtime", 0) == 0;

// The number is the symbol's position in the whole list, not among the pictures.
std::string pictureEntry(std::size_t symbol) { return fmt::format("pictures/{}.svg", symbol); }
std::string soundEntry(std::string_view name) { return fmt::format("sounds/{}.ogg", name); }

// Each thread needs one of its own. `unpacked` counts the bytes that all of them have read.
class ArchiveReader {
 public:
  // The archive borrows `bytes` without a copy, so they must outlive the reader.
  ArchiveReader(const std::string& bytes, std::atomic<std::size_t>& unpacked) : unpacked_(unpacked) {
    if (bytes.empty()) throw ContentError("not a module file: it is empty");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_.reset(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    // Copied now, because zip_error_fini frees what the error holds.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (zip_) return;
    // A failed open leaves the source with the caller, while a successful one takes it over. A
    // null source is accepted.
    zip_source_free(source);
    throw ContentError("not a module file: " + reason);
  }

  std::string read(const std::string& name) {
    zip_stat_t entry;
    if (zip_stat(zip_.get(), name.c_str(), 0, &entry) != 0) throw ContentError("it lacks " + name);
    // The first test keeps an enormous stated size from wrapping the shared sum round to a small
    // one. The sum is tested before the memory is allocated: after 40 MiB, an entry of 30 MiB
    // makes 70 and is refused.
    if (entry.size > kMostUnpackedBytes || (unpacked_ += entry.size) > kMostUnpackedBytes) {
      throw ContentError("it unpacks to too much");
    }
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip_.get(), entry.index, 0),
                                                                  zip_fclose);
    std::string bytes(entry.size, '\0');
    char beyond = 0;  // the checksum is tested by reading past the end
    // The extra read must give 0. A 1 would mean more data than the entry states, and -1 an error.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
      throw ContentError(name + " is damaged");
    }
    return bytes;
  }

 private:
  Zip zip_{nullptr, zip_discard};
  std::atomic<std::size_t>& unpacked_;
};

// A missing attribute arrives as an empty string, which is in none of the lists, so it is refused
// as well.
template <class Enum, std::size_t N>
Enum readChoice(const char* text, const std::array<std::string_view, N>& names) {
  const auto found = std::ranges::find(names, text);
  if (found == names.end()) throw ContentError(fmt::format("'{}' is not understood", text));
  return static_cast<Enum>(found - names.begin());
}

// The numbers of an attribute, which must come in whole groups.
std::vector<double> readNumbers(pugi::xml_attribute attribute, std::size_t group) {
  std::vector<double> numbers;
  char* end = nullptr;
  // strtod skips the spaces before a number and leaves `end` just behind it. In "1 2" the second
  // round starts at " 2"; a trailing space would leave nothing to convert and count as malformed.
  for (const char* text = attribute.value(); *text; text = end) {
    numbers.push_back(std::strtod(text, &end));
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with infinity.
    if (end == text || !(std::abs(numbers.back()) <= kLargestNumber)) throw ContentError("a number is malformed");
  }
  // With groups of 7, 14 numbers pass and 15 do not. The result is never empty, so callers may
  // index the first group unchecked.
  if (numbers.empty() || numbers.size() % group != 0) throw ContentError("numbers are missing");
  return numbers;
}

Rect readRect(pugi::xml_attribute attribute) {
  const auto n = readNumbers(attribute, 4);
  return {n[0], n[1], n[2], n[3]};
}

Placement readPlacement(pugi::xml_node node) {
  Placement placement{.symbol = node.attribute("symbol").as_uint(),
                      .name = node.attribute("name").value(),
                      .first = node.attribute("first").as_int(),
                      .last = node.attribute("last").as_int(),
                      .poses = {},
                      .distance = readChoice<Placement::Distance>(node.attribute("distance").value(), kDistances),
                      .miniature = node.attribute("miniature").as_bool(),
                      .hidden = node.attribute("hidden").as_bool(),
                      .inert = node.attribute("inert").as_bool()};
  // A crop is optional, and its presence alone switches it on. The flags above read as false when
  // absent, which is why writePlacement leaves them out then.
  if (node.attribute("crop")) placement.crop = readRect(node.attribute("crop"));
  // A pose is six matrix numbers and then its alpha, so the second pose starts at n[7].
  const auto n = readNumbers(node.attribute("poses"), 7);
  for (std::size_t i = 0; i < n.size(); i += 7) {
    placement.poses.push_back({{n[i], n[i + 1], n[i + 2], n[i + 3], n[i + 4], n[i + 5]}, n[i + 6]});
  }
  return placement;
}

std::shared_ptr<const Picture> readText(pugi::xml_node node) {
  const TextStyle style{node.attribute("font").value(), readNumbers(node.attribute("size"), 1).front(),
                        node.attribute("colour").as_uint(),
                        readChoice<TextStyle::Align>(node.attribute("align").value(), kAlignments),
                        node.attribute("plate").as_bool()};
  std::string text = node.attribute("text").value();
  // Counts bytes, so accented letters in UTF-8 use up more than one each.
  if (text.size() > kLongestText) throw ContentError("a text is too long");
  return Picture::make(Picture::Format::text, std::move(text), readRect(node.attribute("bounds")), style);
}

std::shared_ptr<const Picture> readPicture(pugi::xml_node node, const std::string& entry, ArchiveReader& archive) {
  std::string source = archive.read(entry);
  // The limits are checked before the source becomes a Picture, so a module with an excessive
  // drawing fails as it loads.
  checkSvgLimits(source, entry);
  return Picture::make(Picture::Format::svg, std::move(source), readRect(node.attribute("bounds")));
}

// `index` must be the node's position in the list, since it names the picture's entry.
Symbol readSymbol(pugi::xml_node node, std::size_t index, ArchiveReader& archive) {
  Symbol symbol{.name = node.attribute("name").value(),
                .kind = readChoice<Symbol::Kind>(node.name(), kKinds),
                .frames = node.attribute("frames").as_int(1),
                .still = node.attribute("still").as_bool()};
  for (const auto label : node.children("label")) {
    // If two labels name the same frame, the later one wins.
    symbol.labels[label.attribute("frame").as_int()] = label.attribute("name").value();
  }
  for (const auto placed : node.children("place")) symbol.placements.push_back(readPlacement(placed));
  if (symbol.kind == Symbol::Kind::area) symbol.area = readRect(node.attribute("bounds"));
  if (symbol.kind == Symbol::Kind::text) symbol.picture = readText(node);
  if (symbol.kind == Symbol::Kind::picture) symbol.picture = readPicture(node, pictureEntry(index), archive);
  return symbol;
}

// Side by side, since unpacking and checking the pictures is most of a load.
std::vector<Symbol> readSymbols(pugi::xml_node list, const std::string& bytes, std::atomic<std::size_t>& unpacked) {
  // Copied into a vector to be reached by index. The nodes are handles into one document, which
  // the threads may read together but must not change.
  const std::vector<pugi::xml_node> nodes(list.begin(), list.end());
  std::vector<Symbol> symbols(nodes.size());
  std::vector<std::exception_ptr> faults(static_cast<std::size_t>(Workers::shared().count()));
  // Each share takes every n-th symbol: of 4 shares, share 1 reads symbols 1, 5, 9 and so on. It
  // writes only its own elements of `symbols` and `faults`, so neither needs a lock.
  Workers::shared().run(faults.size(), [&](std::size_t share) {
    try {
      ArchiveReader archive(bytes, unpacked);
      for (std::size_t index = share; index < nodes.size(); index += faults.size()) {
        symbols[index] = readSymbol(nodes[index], index, archive);
      }
    } catch (...) {
      // Kept for the calling thread, which throws the fault of the lowest share again and drops
      // the others.
      faults[share] = std::current_exception();
    }
  });
  for (const auto& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
  return symbols;
}

template <class Value>
void put(pugi::xml_node node, const char* name, const Value& value) {
  node.append_attribute(name) = fmt::format("{}", value).c_str();
}

void putRect(pugi::xml_node node, const char* name, const Rect& rect) {
  // Six significant digits are kept, so 1234.567 is written as 1234.57.
  put(node, name, fmt::format("{:.6g} {:.6g} {:.6g} {:.6g}", rect.x, rect.y, rect.width, rect.height));
}

void writePlacement(pugi::xml_node node, const Placement& placement) {
  put(node, "symbol", placement.symbol);
  put(node, "name", placement.name);
  put(node, "first", placement.first);
  put(node, "last", placement.last);
  put(node, "distance", kDistances[static_cast<std::size_t>(placement.distance)]);
  if (placement.miniature) put(node, "miniature", true);
  if (placement.hidden) put(node, "hidden", true);
  if (placement.inert) put(node, "inert", true);
  if (placement.crop) putRect(node, "crop", *placement.crop);
  std::vector<double> numbers;
  for (const auto& [m, alpha] : placement.poses) numbers.insert(numbers.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty, alpha});
  // The format applies to each number in turn, and the spaces are what readNumbers splits at.
  put(node, "poses", fmt::format("{:.6g}", fmt::join(numbers, " ")));
}

void writeSymbol(pugi::xml_node parent, const Symbol& symbol) {
  // data() ends in a null here only because the names are string literals.
  pugi::xml_node node = parent.append_child(kKinds[static_cast<std::size_t>(symbol.kind)].data());
  put(node, "name", symbol.name);
  put(node, "frames", symbol.frames);
  if (symbol.still) put(node, "still", true);
  // These are the kinds for which readSymbol demands bounds; an area has no picture and brings its
  // own rectangle.
  if (!symbol.hasTimeline()) putRect(node, "bounds", symbol.picture ? symbol.picture->bounds : symbol.area);
  if (symbol.kind == Symbol::Kind::text) {
    const TextStyle& style = symbol.picture->style;
    // A text's source is kept in the description itself, whereas a picture's gets an entry of its
    // own.
    put(node, "text", symbol.picture->source);
    put(node, "font", style.font);
    put(node, "size", style.size);
    put(node, "colour", style.colour);
    put(node, "plate", style.plate);
    put(node, "align", kAlignments[static_cast<std::size_t>(style.align)]);
  }
  for (const auto& [frame, name] : symbol.labels) {
    const pugi::xml_node label = node.append_child("label");
    put(label, "frame", frame);
    put(label, "name", name);
  }
  for (const Placement& placement : symbol.placements) {
    writePlacement(node.append_child("place"), placement);
  }
}

std::string describe(const Library& library) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("library");
  put(root, "version", kVersion);
  put(root, "program", library.program);
  put(root, "rate", library.frameRate);
  put(root, "root", library.root);
  const pugi::xml_node symbols = root.append_child("symbols");
  for (const Symbol& symbol : library.symbols) writeSymbol(symbols, symbol);
  for (const auto& [name, sound] : library.sounds) put(root.append_child("sound"), "name", name);
  std::ostringstream text;
  document.save(text, " ");
  return text.str();
}

}  // namespace

Library readModuleFile(const std::string& bytes) {
  // One count serves this reader and those of the threads, so the limit holds for the whole
  // module: description, pictures and sounds together.
  std::atomic<std::size_t> unpacked = 0;
  ArchiveReader archive(bytes, unpacked);
  const std::string description = archive.read("library.xml");
  pugi::xml_document document;
  if (const auto parsed = document.load_buffer(description.data(), description.size()); !parsed) {
    throw ContentError(fmt::format("library.xml is malformed: {}", parsed.description()));
  }
  const pugi::xml_node root = document.child("library");
  // Without a library element the version reads as 0, so such a document is refused here too.
  if (root.attribute("version").as_int() != kVersion) throw ContentError("it is of another version");

  Library library;
  library.program = root.attribute("program").value();
  library.frameRate = root.attribute("rate").as_int();
  library.root = root.attribute("root").as_uint();
  library.symbols = readSymbols(root.child("symbols"), bytes, unpacked);
  for (const auto node : root.children("sound")) {
    const std::string name = node.attribute("name").value();
    library.sounds[name] = std::make_shared<const std::string>(archive.read(soundEntry(name)));
  }
  return library;
}

void writeModuleFile(const Library& library, const std::filesystem::path& file) {
  // Until the archive is closed, leaving by an exception discards it and writes nothing.
  Zip zip(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr), zip_discard);
  if (!zip) throw ContentError(file.string() + " cannot be written");
  const auto fail = [&] { throw ContentError(fmt::format("{}: {}", file.string(), zip_strerror(zip.get()))); };
  // The bytes are read only when the archive is closed.
  const auto add = [&](const std::string& name, const std::string& bytes, zip_int32_t method) {
    zip_source_t* source = zip_source_buffer(zip.get(), bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(zip.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) fail();
    zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), method, 4);
  };

  // Must stay alive until zip_close, as must the library's own strings.
  const std::string description = describe(library);
  add("library.xml", description, ZIP_CM_DEFLATE);
  // Counts all symbols, to agree with readSymbol: if the list is clip, picture, text, picture, the
  // entries are 1.svg and 3.svg.
  for (std::size_t index = 0; index < library.symbols.size(); ++index) {
    const Symbol& symbol = library.symbols[index];
    if (symbol.kind == Symbol::Kind::picture) add(pictureEntry(index), symbol.picture->source, ZIP_CM_DEFLATE);
  }
  // Ogg data is compressed already, so deflating it would cost time and gain next to nothing.
  for (const auto& [name, sound] : library.sounds) add(soundEntry(name), *sound, ZIP_CM_STORE);
  // zip_close frees the archive only if it succeeds. After a failure the pointer still owns it, so
  // `fail` can read the reason before it is discarded; after success it must be released, or it
  // would be freed twice.
  if (zip_close(zip.get()) != 0) fail();
  zip.release();
}

}  // namespace quillmoor
