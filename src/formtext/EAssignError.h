// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Raised when an option object is asked to copy an object of a class it cannot copy from.
// Nothing has been copied when it is raised.
class EAssignError : public std::runtime_error {
public:
    EAssignError(const std::string& source, const std::string& target)
        : std::runtime_error("Cannot assign a " + source + " to a " + target + ".") {}
};
