// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TNullSinkServer.h"

#include <gtest/gtest.h>
#include <memory>

// The one null sink server of a test program that includes this header: started before its
// first case and stopped after its last, because Qt connects to the sound server once per
// process and a server's start would otherwise be paid by every case.
class TNullSinkEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Server = std::make_unique<TNullSinkServer>();
        Ready = Server->Start();
    }
    void TearDown() override { Server.reset(); }

    static inline std::unique_ptr<TNullSinkServer> Server;
    static inline bool Ready = false;
};

inline ::testing::Environment* const NullSinkEnvironment =
    ::testing::AddGlobalTestEnvironment(new TNullSinkEnvironment);

// A test whose cases play into the program's null sink. Every case is skipped where there is
// no pulseaudio.
class TNullSinkSuite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TNullSinkEnvironment::Ready)
            GTEST_SKIP() << "no pulseaudio to make a null sink with";
        Server = TNullSinkEnvironment::Server.get();
    }

    TNullSinkServer* Server = nullptr;
};
