// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// The shape of every plain notification: a handler told which object the event is about.
template <typename TSender> using TNotifyEventOf = std::function<void(TSender* sender)>;
