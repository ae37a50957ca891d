// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// Raised when a compressor cannot have its hash table.
class ELzrw1KHCompressor : public std::runtime_error {
public:
    ELzrw1KHCompressor() : std::runtime_error("LZRW1KH : no memory for HASH table") {}
};
