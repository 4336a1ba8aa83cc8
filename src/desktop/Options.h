#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kestar {

// The player's command line.
struct Options {
    std::string package;
    std::string writable;
    bool headless = false;
    bool fixedStep = false;
    std::optional<int64_t> frames;
    std::string screenshot;
    // From the environment, as curl and OpenSSL's tools take it. Empty: the system's store.
    std::string certificateFile;
};

// The options, or the status to exit with once the help or a complaint has been printed.
std::variant<Options, int> parseOptions(int count, const char* const* arguments);

}  // namespace kestar
