// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

// Something wrong in a character manifest or in a file it names. The message starts with the
// manifest's file name and the line, "rana.manifest:12: ", so a person can go straight to it.
class EManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
