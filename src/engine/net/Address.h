#pragma once

#include <string>

namespace vantor2d {

// A URL taken apart by the parser that will fetch it. All is empty when it does not parse.
struct Address {
    explicit Address(const std::string& url);

    bool isLoopback() const;

    std::string scheme;
    std::string host;
};

}  // namespace vantor2d
