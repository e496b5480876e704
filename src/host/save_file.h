#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "stage/platform.h"

struct sqlite3;

namespace quillmoor {

class DamagedSave : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One SQLite file of records, made if it is not there. Every operation throws DamagedSave if the file's content is at
// fault, and another std::runtime_error if the device is.
class SaveFile {
 public:
  explicit SaveFile(const std::filesystem::path& file);

  SaveEntries read(const std::string& record);
  void write(const std::string& record, const SaveEntries& entries);

 private:
  // Runs one statement, as a transaction of its own, and gives the first value of its result.
  std::optional<std::string> run(const char* sql, std::initializer_list<std::string_view> parameters = {});
  void check(int status) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace quillmoor
