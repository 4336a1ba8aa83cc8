#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Export.h"

namespace vantor2d {

// Which addresses a transfer may visit. It holds for every redirect too, and a redirect never leads to `file:`.
enum class AddressPolicy : uint8_t {
    Web,           // http and https
    Secure,        // https, and http to this machine
    SecureOrFile,  // the same, and file:
};

bool isAddressAllowed(const std::string& url, AddressPolicy policy);
// Why the policy refuses the address, or empty when it allows it.
std::string whyRefused(const std::string& url, AddressPolicy policy);

// Trusts the authorities in this PEM file, in place of the system's bundle, for the transfers started from now on. The
// system's folder of certificates still counts, as it does for curl.
KESTAR_API void setCertificateFile(std::string path);

enum class HttpMethod : int32_t { Get, Post, Put, Delete, Unknown };

struct TransferRequest {
    std::string url;
    AddressPolicy policy = AddressPolicy::Web;
    // The file to write, with any missing folders; it appears, or is replaced, only when whole. Empty: into memory.
    std::string destination;
    // The transfer fails as soon as the body passes this. A body in memory is also held to 512 MiB.
    uint64_t byteLimit = std::numeric_limits<uint64_t>::max();
    HttpMethod method = HttpMethod::Get;
    std::vector<std::string> headers;
    std::string body;
    // Zero or less: no limit of ours. The read timeout is the longest silence once connected.
    std::chrono::seconds connectTimeout{30};
    std::chrono::seconds readTimeout{60};
    // Once connected, a transfer that moves fewer bytes than this in one of the spans of `floorWindow` that follow each
    // other from the connection fails, however steadily they trickle in. Zero: no floor.
    uint64_t floorBytes = 0;
    std::chrono::seconds floorWindow{30};
};

// Scripts see these numbers as the downloader's error code. Each says what TransferResult::detail holds.
enum class TransferError : int32_t {
    None = 0,
    Refused = 1,   // the address or the method is not allowed; 0
    File = 2,      // the destination cannot be written; errno
    Network = 3,   // also a timeout or an unverified certificate; libcurl's code
    Status = 4,    // the server's answer is not 2xx; the status
    TooLarge = 5,  // the byte limit was passed; 0
};

struct TransferProgress {
    uint64_t received = 0;
    uint64_t expected = 0;  // 0 while unknown
};

struct TransferResult {
    TransferError error = TransferError::None;
    int detail = 0;
    std::string errorText;
    int status = 0;       // 0 without an HTTP answer
    std::string url;      // the last address visited
    std::string headers;  // of the last answer, as received
    std::string body;     // empty when it went to a file

    bool succeeded() const { return error == TransferError::None; }
};

}  // namespace vantor2d
