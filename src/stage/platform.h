#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "stage/library.h"

// What the runtime needs of the machine. host/ implements these; tests and the driver put in their own.
namespace quillmoor {

using Log = std::function<void(const std::string& line)>;

// Every operation throws ContentError with the reason when it fails.
class Files {
 public:
  class Reader {
   public:
    virtual ~Reader() = default;
    virtual std::size_t size() const = 0;
    // Empty at the end of the file.
    virtual std::string read(std::size_t most) = 0;
  };

  virtual ~Files() = default;
  // `path` is relative to the app's data folder.
  virtual std::unique_ptr<Reader> open(const std::string& path) = 0;
  virtual Library decodeModule(const std::string& bytes) = 0;
  virtual std::shared_ptr<const Picture> decodeImage(std::string bytes) = 0;
};

class Audio {
 public:
  // Never reused, and never 0. Operations on a channel that has ended do nothing.
  using Channel = std::uint64_t;

  virtual ~Audio() = default;
  virtual Channel play(const std::string& name, const Sound& sound, int times, double volume) = 0;
  virtual void setVolume(Channel channel, double volume) = 0;
  virtual void stop(Channel channel) = 0;
  virtual bool isPlaying(Channel channel) const = 0;
};

using SaveScalar = std::variant<bool, double, std::string>;
using SaveList = std::vector<SaveScalar>;
using SaveValue = std::variant<bool, double, std::string, SaveList>;
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

// Neither operation throws: a failure is logged and the game goes on.
class Saves {
 public:
  virtual ~Saves() = default;
  virtual SaveEntries read(const std::string& modulePath, const std::string& record) = 0;
  // Replaces the record whole, or leaves it as it was.
  virtual void write(const std::string& modulePath, const std::string& record, const SaveEntries& entries) = 0;
};

struct Platform {
  Files& files;
  Audio& audio;
  Saves& saves;
  Log log;
};

// One picture of the display, as the painter gets it.
struct DrawItem {
  std::shared_ptr<const Picture> picture;
  Matrix matrix;  // to stage units
  double alpha = 1;
  Rect crop;            // in stage units
  bool glow = false;    // draw the picture's halo and not the picture
  bool moving = false;  // it will not stay like this, so speed matters more than sharpness

  bool operator==(const DrawItem&) const = default;
};

using DisplayList = std::vector<DrawItem>;  // back to front

}  // namespace quillmoor
