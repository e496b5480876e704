/*
 * Reads a file through the platform in pieces, one piece per delayed step on the owner, then turns
 * the collected bytes into a text, an image or a module. The loaders differ in the decoder they
 * pass: it runs inside the step's error handling and gives back a call, which the step makes
 * afterwards. A ContentError from opening, reading or decoding reaches the failed handler.
 */
#include "stage/loader.h"

#include "stage/stage.h"

namespace quillmoor {
namespace {

constexpr std::size_t kPieceSize = 512 * 1024;
constexpr std::size_t kLargestFile = 64 * 1024 * 1024;

// Turns a file's bytes into the call that hands over the result. Kept apart from that call, so that a failure inside
// the completion handler is not taken for a failure of the load.
using Decoder = std::function<std::function<void()>(std::string bytes)>;

// The pending step shares ownership of this state, so it lasts from one piece to the next with
// nobody else holding it.
struct Load {
  Clip& owner;
  std::string path;
  std::function<void(std::size_t, std::size_t)> progress;
  std::function<void(const std::string&)> failed;
  Decoder decode;
  std::unique_ptr<Files::Reader> reader{};
  std::string bytes{};
};

// Gives what is to be reported of this step.
std::function<void()> readPiece(const std::shared_ptr<Load>& load);

void scheduleStep(const std::shared_ptr<Load>& load) {
  load->owner.after(1ms, [load] {
    std::function<void()> report;
    try {
      report = readPiece(load);
    } catch (const ContentError& error) {
      return load->failed("\"" + load->path + "\": " + error.what());
    }
    report();
  });
}

// An empty piece marks the end, so decoding gets a step of its own. If every read is filled, a
// file of 600 KiB takes three steps: 512, 88, then none and the decoder.
std::function<void()> readPiece(const std::shared_ptr<Load>& load) {
  // Opened here and not in start(), so that a file that cannot be opened is reported through the
  // failed handler in a later turn.
  if (!load->reader) load->reader = load->owner.stage().platform().files.open(load->path);
  const std::string piece = load->reader->read(kPieceSize);
  if (piece.empty()) return load->decode(std::move(load->bytes));
  load->bytes += piece;
  // Tested after the piece is added: exactly 64 MiB still passes.
  if (load->bytes.size() > kLargestFile) throw ContentError("the file is too large");
  // Comes before the progress report, so a progress handler that unloads the module cancels this
  // step too.
  scheduleStep(load);
  return [load] {
    if (load->progress) load->progress(load->bytes.size(), load->reader->size());
  };
}

template <class Result>
void start(Clip& owner, const std::string& path, const LoadHandlers<Result>& handlers, Decoder decode) {
  scheduleStep(std::make_shared<Load>(Load{owner, path, handlers.progress, handlers.failed, std::move(decode)}));
}

}  // namespace

void loadText(Clip& owner, const std::string& path, LoadHandlers<std::string> handlers) {
  start(owner, path, handlers,
        [complete = handlers.complete](std::string bytes) { return std::bind_front(complete, std::move(bytes)); });
}

void loadImage(Clip& owner, const std::string& path, LoadHandlers<std::shared_ptr<Node>> handlers) {
  start(owner, path, handlers, [&owner, complete = handlers.complete](std::string bytes) {
    // A node keeps a reference to its symbol, so this one must outlive every image made from it.
    static const Symbol kImage{.kind = Symbol::Kind::picture};
    auto picture = owner.stage().platform().files.decodeImage(std::move(bytes));
    return std::bind_front(complete, std::make_shared<Shape>(Origin{owner.module(), kImage}, std::move(picture)));
  });
}

void loadModule(Clip& owner, const std::string& path, LoadHandlers<Module&> handlers) {
  // The module is built inside the decoder, so a library that does not fit its program ends in the
  // failed handler.
  start(owner, path, handlers, [&stage = owner.stage(), path, complete = handlers.complete](const std::string& bytes) {
    return std::bind_front(complete, std::ref(stage.addModule(path, stage.platform().files.decodeModule(bytes))));
  });
}

}  // namespace quillmoor
