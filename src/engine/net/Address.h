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

// Where a reference, such as a redirect's Location, leads from `base`; empty when either does not parse.
std::string resolveAddress(const std::string& base, const std::string& reference);

}  // namespace vantor2d
