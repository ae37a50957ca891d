// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TNullSinkSuite.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <gtest/gtest.h>

// A null sink suite for cases that play through Qt: they also need Qt to see the sink as an
// output. A derived SetUp goes on only when !IsSkipped() && !HasFatalFailure().
class TAudioOutputSuite : public TNullSinkSuite {
protected:
    void SetUp() override {
        TNullSinkSuite::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull());
    }
};
