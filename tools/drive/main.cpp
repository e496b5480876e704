/*
 * Plays commands from a script or from standard input on one Driver and prints each answer as a
 * line of JSON. On standard input a failed command is only reported and the next one is read; a
 * script ends at its first failure with exit code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/size_option.h"
#include "drive/driver.h"

namespace quillmoor {
namespace {

void print(const Driver::Answer& answer) {
  // Bytes that are not valid UTF-8 are replaced, where dump() would otherwise throw. endl flushes,
  // so a program at the other end of a pipe can wait for each answer.
  std::cout << answer.dump(-1, ' ', false, Driver::Answer::error_handler_t::replace) << std::endl;
}

void answerStandardInput(Driver& driver) {
  for (std::string line; std::getline(std::cin, line);) {
    if (Words(line).isCommand()) print(driver.run(line));
  }
}

void runScript(Driver& driver, const std::string& script) {
  try {
    driver.runScript(script, print);
  } catch (const std::runtime_error&) {
    // The reason is often among these: a module that did not load, say.
    const Driver::Answer state = driver.run("state");
    // Goes to standard error, which keeps standard output to answers alone.
    for (const auto& line : state["log"]) std::cerr << line.get<std::string>() << '\n';
    throw;
  }
}

}  // namespace
}  // namespace quillmoor

int main(int argc, char** argv) {
  using namespace quillmoor;

  DriverOptions options;
  std::string script;
  CLI::App commandLine("Plays Quillmoor without a window, one command a line. See docs/driver.md.");
  commandLine.add_option("--publish", options.publish, "The game's data (default: Publish beside this program)")
      ->type_name("DIR");
  commandLine.add_option("--saves", options.saves, "The save files (default: a temporary folder)")->type_name("DIR");
  addSizeOption(commandLine, options.size, "The size of screenshots (default: 800x480)");
  commandLine.add_option("script", script, "A file of commands (default: standard input)");
  CLI11_PARSE(commandLine, argc, argv);

  try {
    Driver driver(options);
    script.empty() ? answerStandardInput(driver) : runScript(driver, script);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
