// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/TActorLibraryWriter.h"

#include "actor/PeFormat.h"
#include "actor/TActorModule.h"
#include "actor/TByteReader.h"
#include "actorwriter/SampleActor.h"
#include "actorwriter/TPeDllBuilder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failed seek the caller gets a zeroed record and carries on,
// with the test already marked as failed.
template <typename T> T RecordAt(const std::vector<uint8_t>& file, size_t offset) {
    TByteReader reader(file);
    T record{};
    EXPECT_TRUE(reader.Seek(offset) && reader.Read(record)) << "record at " << offset;
    return record;
}

struct TLayout {
    TPeFileHeader File;
    TPeOptionalHeader32 Optional;
    std::vector<TPeSectionHeader> Sections;
    // The position of the checksum field in the file, not its value; IndependentChecksum needs it
    // to blank the field.
    size_t ChecksumAt;
};

TLayout ReadLayout(const std::vector<uint8_t>& file) {
    TLayout layout{};
    // The DOS header at offset 0 is the only part with a fixed place; every later offset is
    // derived from its NewHeaderOffset.
    const size_t peAt = RecordAt<TDosHeader>(file, 0).NewHeaderOffset.Value();
    layout.File = RecordAt<TPeFileHeader>(file, peAt);
    // The DOS header points at the PE signature, and the optional header is read straight after
    // TPeFileHeader, so that struct has to span the signature as well.
    const size_t optionalAt = peAt + sizeof(TPeFileHeader);
    layout.Optional = RecordAt<TPeOptionalHeader32>(file, optionalAt);
    layout.ChecksumAt = optionalAt + offsetof(TPeOptionalHeader32, CheckSum);
    // The section table is taken to start after a full-sized TPeOptionalHeader32, data directories
    // included; the header's own size field is not consulted.
    for (int i = 0; i < layout.File.NumberOfSections.Value(); ++i)
        layout.Sections.push_back(RecordAt<TPeSectionHeader>(
            file, optionalAt + sizeof(TPeOptionalHeader32) + i * sizeof(TPeSectionHeader)));
    return layout;
}

// The checksum computed another way: sum the whole file as 16-bit words with carries folded in
// at the end, then take away what the checksum field itself added.
uint32_t IndependentChecksum(std::vector<uint8_t> file, size_t checksumAt) {
    // Taken before the padding below, since the length added at the end must be that of the real
    // file.
    const size_t length = file.size();
    // The field cannot count towards its own value. The vector was passed by value, so the
    // caller's bytes stay as they were.
    std::fill_n(file.begin() + static_cast<ptrdiff_t>(checksumAt), 4, 0);
    if (file.size() % 2 != 0)
        file.push_back(0);
    uint64_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 2)
        sum += file[i] | file[i + 1] << 8;
    // One fold can carry again, hence the loop: 0x2FFFF becomes 0xFFFF + 2 = 0x10001, and then 1 +
    // 1 = 2.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    // The length is added after folding and is not folded itself, so the result may exceed 16
    // bits.
    return static_cast<uint32_t>(sum + length);
}

TEST(TActorLibraryWriterTest, WritesASoundPe32Dll) {
    const std::vector<uint8_t> file = TActorLibraryWriter::Write(SampleActor::Make(2, 3, 32));
    const TLayout layout = ReadLayout(file);
    EXPECT_EQ(layout.File.Machine.Value(), PeMachineI386);
    EXPECT_NE(layout.File.Characteristics.Value() & PeFileDll, 0);
    EXPECT_EQ(layout.Optional.Magic.Value(), PeOptionalMagic32);
    const uint32_t fileAlignment = layout.Optional.FileAlignment.Value();
    const uint32_t sectionAlignment = layout.Optional.SectionAlignment.Value();
    EXPECT_EQ(fileAlignment, 0x200u);
    EXPECT_EQ(sectionAlignment, 0x1000u);
    EXPECT_EQ(layout.Optional.SizeOfHeaders.Value() % fileAlignment, 0u);

    // Sections follow one another in memory and in the file, aligned, and fill the image.
    ASSERT_EQ(layout.Sections.size(), 4u);
    // The first section is expected one alignment unit into the image, which leaves 0x1000 bytes
    // of address space for the headers.
    uint32_t nextRva = sectionAlignment;
    uint32_t nextRaw = layout.Optional.SizeOfHeaders.Value();
    for (const TPeSectionHeader& section : layout.Sections) {
        EXPECT_EQ(section.VirtualAddress.Value(), nextRva);
        EXPECT_EQ(section.PointerToRawData.Value(), nextRaw);
        EXPECT_EQ(section.SizeOfRawData.Value() % fileAlignment, 0u);
        // The file holds at least as many bytes as the section uses in memory, so no section
        // relies on the loader to zero-fill a tail.
        EXPECT_GE(section.SizeOfRawData.Value(), section.VirtualSize.Value());
        // Rounds up to the next alignment step: a VirtualSize of 0x1234 gives 0x2233 / 0x1000 = 2
        // steps, so the next section starts 0x2000 further on.
        nextRva += (section.VirtualSize.Value() + sectionAlignment - 1) / sectionAlignment *
                   sectionAlignment;
        nextRaw += section.SizeOfRawData.Value();
    }
    EXPECT_EQ(layout.Optional.SizeOfImage.Value(), nextRva);
    // Equality also rules out stray bytes after the last section.
    EXPECT_EQ(file.size(), nextRaw);
    EXPECT_EQ(layout.Optional.CheckSum.Value(), IndependentChecksum(file, layout.ChecksumAt));
}

TEST(TActorLibraryWriterTest, TheRecordAddressIsFixedUpOnRelocation) {
    const std::vector<uint8_t> file = TActorLibraryWriter::Write(SampleActor::Make(1, 1, 16));
    const std::unique_ptr<TActorModule> module = TActorModule::Load(file);
    ASSERT_TRUE(module);
    const TPeImage& image = module->Image();
    const uint32_t function = image.FindExport("GetActorInfo").value_or(0);
    TByteReader code(image.BytesAt(function, 6));
    // The exported function is six bytes of x86 code: 0xB8 loads the following 32-bit value into
    // eax, and 0xC3 returns. That value is an absolute address, so it is right only at the
    // preferred base unless a relocation entry covers it.
    ASSERT_EQ(code.U8(), 0xB8);
    const uint32_t address = code.U32();
    EXPECT_EQ(code.U8(), 0xC3);
    EXPECT_FALSE(module->GetActorInfo().empty());

    const TLayout layout = ReadLayout(file);
    const TPeDataDirectory relocations = layout.Optional.DataDirectory[PeDirectoryBaseReloc];
    TByteReader reader(image.BytesAt(relocations.VirtualAddress.Value(), relocations.Size.Value()));
    TPeBaseRelocationBlock block;
    ASSERT_TRUE(reader.Read(block));
    // A single block must fill the whole directory.
    EXPECT_EQ(block.SizeOfBlock.Value(), relocations.Size.Value());
    // Blocks are 32-bit aligned. An 8-byte header with one 2-byte entry makes 10, so a padding
    // entry is needed to reach 12.
    EXPECT_EQ(block.SizeOfBlock.Value() % 4, 0u);
    // The top four bits hold the type and the low twelve the offset within the block's page:
    // 0x3001 is type 3 at offset 1.
    const uint16_t entry = reader.U16();
    EXPECT_EQ(entry >> 12, PeRelocHighLow);
    // The address to patch starts one byte into the function, after the 0xB8 opcode.
    EXPECT_EQ(block.VirtualAddress.Value() + (entry & 0xFFF), function + 1);
    EXPECT_EQ(address - TPeDllBuilder::ImageBase,
              layout.Sections[1].VirtualAddress.Value()); // the record opens .rdata
}

TEST(TActorLibraryWriterTest, SameDescriptionGivesTheSameBytes) {
    const TActorDescription actor = SampleActor::Make(3, 4, 24);
    EXPECT_EQ(TActorLibraryWriter::Write(actor), TActorLibraryWriter::Write(actor));
    TActorDescription other = actor;
    // One changed duration must reach the output; otherwise a writer that ignored its input would
    // pass the equality check above.
    other.Animations[2].Frames[3].Duration = 99;
    EXPECT_NE(TActorLibraryWriter::Write(actor), TActorLibraryWriter::Write(other));
}

TEST(TActorLibraryWriterTest, AnAnimationWithoutFramesSharesAResource) {
    TActorDescription actor = SampleActor::Make(2, 2, 8);
    // Two animations may name the same resource only because the second brings no frames. With
    // frames of its own it is refused, as the "resource id taken" case below shows.
    actor.Animations[1].ResourceId = 1;
    actor.Animations[1].Frames.clear();
    const std::unique_ptr<TActorModule> module =
        TActorModule::Load(TActorLibraryWriter::Write(actor));
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->AnimationResource(1).empty());
    EXPECT_TRUE(module->AnimationResource(2).empty());
}

TEST(TActorLibraryWriterTest, RefusesWhatTheFormatCannotCarry) {
    const struct {
        const char* Why;
        // Each function breaks one rule in an otherwise valid description, so the exception can be
        // put down to that rule.
        std::function<void(TActorDescription&)> Spoil;
    } cases[] = {
        {"empty frame size", [](auto& a) { a.Width = 0; }},
        {"frame of another size", [](auto& a) { a.Animations[0].Frames[0].Image = QImage(); }},
        {"no frames", [](auto& a) { a.Animations[0].Frames.clear(); }},
        {"257 frames",
         [](auto& a) { a.Animations[0].Frames.resize(257, a.Animations[0].Frames[0]); }},
        {"branch past the end",
         [](auto& a) {
             // Targets count from 0, so in an animation of three frames 3 is the first index past
             // the end.
             a.Animations[0].Frames[0].Branches = {{10, 3}};
         }},
        {"five branches", [](auto& a) { a.Animations[0].Frames[0].Branches.resize(5); }},
        {"probabilities over 100",
         [](auto& a) {
             // Both targets exist and each probability is fine alone; only the sum, 101, is out of
             // range.
             a.Animations[0].Frames[0].Branches = {{60, 0}, {41, 1}};
         }},
        {"exit past the end", [](auto& a) { a.Animations[0].Frames[0].ExitBranch = 3; }},
        {"long name", [](auto& a) { a.Animations[0].Name = QByteArray(51, 'a'); }},
        {"category 80", [](auto& a) { a.Animations[0].Categories = {80}; }},
        {"resource id taken", [](auto& a) { a.Animations[1].ResourceId = 1; }},
        {"sound that is no wave", [](auto& a) { a.Sounds[2] = "RIFFxxxxAVI "; }},
        {"palette of 257", [](auto& a) { a.Palette.resize(257); }},
    };
    for (const auto& c : cases) {
        // A fresh description for each case keeps one case's damage out of the next.
        TActorDescription actor = SampleActor::Make(2, 3, 8);
        c.Spoil(actor);
        EXPECT_THROW(TActorLibraryWriter::Write(actor), EActorWriterError) << c.Why;
    }
}

// An independent reader of the format: binutils' objdump, when the machine has it.
TEST(TActorLibraryWriterTest, ObjdumpReadsTheExportsAndSections) {
    const QString objdump = QStandardPaths::findExecutable("objdump");
    if (objdump.isEmpty())
        GTEST_SKIP() << "objdump is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.aal");
    TActorLibraryWriter::WriteFile(SampleActor::Make(2, 2, 16), path);
    QProcess process;
    process.start(objdump, {"-p", "-h", path});
    // This is also false when the program could not be started, so the output is read only after a
    // completed run.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("file format pei-i386")) << out.toStdString();
    EXPECT_TRUE(out.contains("GetActorInfo")) << out.toStdString();
    for (const char* section : {".text", ".rdata", ".rsrc", ".reloc"})
        EXPECT_TRUE(out.contains(section)) << section;
}

} // namespace
