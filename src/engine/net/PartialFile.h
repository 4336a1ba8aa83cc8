#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vantor2d {

// A download on its way to a file. It is written beside its destination and removed unless it is committed.
// Failures throw std::system_error. Only the transfer thread uses it.
class PartialFile {
public:
    explicit PartialFile(std::string destination);
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    void write(std::string_view bytes);
    void commit();

private:
    std::string destination_;
    std::string path_;
    FILE* file_ = nullptr;
    bool committed_ = false;
};

}  // namespace vantor2d
