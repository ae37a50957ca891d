// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The type of the component's About property: it holds nothing and nothing uses it at run
// time. It is kept so that forms that name the property still read.
class TAboutMe {};
