#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// Reads a table into a list of dicts, keyed by its first row. Used through Singleton.
// Every byte is first XOR-ed with the mask. No bytes at all, or no such file, give None.
class CSVParser {
public:
    virtual ~CSVParser() = default;

    PyRef parse(const char* bytes, size_t length, std::string_view delim, std::string_view comment, uint8_t mask) const;
    PyRef parse(const std::string& path, std::string_view delim, std::string_view comment, uint8_t mask) const;
};

}  // namespace vantor2dpython
