#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// A "CPointer" over bytes. It keeps their owner alive.
PyRef makePointer(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner);

// The bytes that a "CPointer" addresses; nothing for another object. While the address lies in the bytes that the
// object was made over, the size is cut to them. At any other address it is cut to what the process can read.
std::optional<std::span<const uint8_t>> bytesOfPointer(PyObject* object);

}  // namespace vantor2dpython
