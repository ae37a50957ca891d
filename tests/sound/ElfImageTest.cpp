// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/ElfImage.h"

#include "sound/TAudioModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstddef>
#include <functional>

namespace {

QByteArray ModuleBytes() {
    QFile file(QStringLiteral(KV_AUDIO_MODULE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> void Poke(QByteArray& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The game's own sound module, whole, cut short or with one header field spoiled. Cut inside
// its loadable segments (they end between 16 and 21 KB in every build), loading it would
// crash the program; refused, it leaves the game silent and running.
TEST(ElfImage, OnlyAWholeLibraryForThisMachineIsLoaded) {
    const QByteArray module = ModuleBytes();
    ASSERT_GT(module.size(), 16 * 1024 + 1);
    auto spoiled = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray bytes = module;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* Why;
        QByteArray Bytes;
        bool Whole;
    } cases[] = {
        {"whole", module, true},
        {"cut to 1 KB", module.left(1024), false},
        {"cut to 4 KB", module.left(4 * 1024), false},
        {"cut to 8 KB", module.left(8 * 1024), false},
        {"cut to 16 KB", module.left(16 * 1024), false},
        {"cut inside its header", module.left(20), false},
        {"empty", {}, false},
        {"another machine", spoiled([](QByteArray& b) {
             Poke<uint16_t>(b, offsetof(ElfW(Ehdr), e_machine), EM_PPC64 + 1);
         }),
         false},
        {"another class", spoiled([](QByteArray& b) { b[EI_CLASS] = ELFCLASSNONE; }), false},
        {"program headers past the end", spoiled([](QByteArray& b) {
             Poke<ElfW(Off)>(b, offsetof(ElfW(Ehdr), e_phoff), ElfW(Off)(-8));
         }),
         false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Why).replace(' ', '-') + ".so");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        EXPECT_EQ(IsWholeElfLibrary(path), c.Whole) << c.Why;
        if (!c.Whole)
            EXPECT_EQ(TAudioModule(path).Output(), nullptr) << c.Why;
    }
}

} // namespace
