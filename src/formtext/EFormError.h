// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Raised when form text cannot be read: its message names the line and what is wrong there.
// The object being read is left exactly as it was.
class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
