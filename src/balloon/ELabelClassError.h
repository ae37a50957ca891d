// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// Raised when the balloon is given a label class it could not make its labels from: none, a
// class that is not a label, or a label class without a constructor it can call. Nothing has
// been changed when it is raised.
class ELabelClassError : public std::invalid_argument {
public:
    explicit ELabelClassError(const std::string& className)
        : std::invalid_argument("Cannot make the balloon's labels from " + className +
                                ": a label class is QLabel, or derives from it and has an "
                                "invokable constructor taking the parent widget.") {}
};
