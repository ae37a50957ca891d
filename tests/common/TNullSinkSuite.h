// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TNullSinkServer.h"

#include <gtest/gtest.h>
#include <memory>

// A test suite whose cases share one null sink server, started before the first of them (Qt
// connects to the sound server once per process, so one suite of these per test program).
// Every case is skipped where there is no pulseaudio.
class TNullSinkSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Server = std::make_unique<TNullSinkServer>();
        Ready = Server->Start();
    }
    static void TearDownTestSuite() { Server.reset(); }

    void SetUp() override {
        if (!Ready)
            GTEST_SKIP() << "no pulseaudio to make a null sink with";
    }

    static inline std::unique_ptr<TNullSinkServer> Server;
    static inline bool Ready = false;
};
