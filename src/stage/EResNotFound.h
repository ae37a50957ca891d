// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// Raised when a resource the program is built with cannot be found or read; its message names
// the resource. Thrown on the GUI thread by the controls that load their pictures at creation.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString& name)
        : std::runtime_error(QString("Resource %1 not found").arg(name).toStdString()) {}
};
