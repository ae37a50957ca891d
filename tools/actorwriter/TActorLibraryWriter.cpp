// SPDX-License-Identifier: GPL-3.0-or-later
#include "actorwriter/TActorLibraryWriter.h"

#include "actor/ActorRecords.h"
#include "actor/PeFormat.h"
#include "actor/TLzrw1KHCompressor.h"
#include "actorwriter/TPeDllBuilder.h"
#include "actorwriter/TResourceTreeBuilder.h"

#include <QFile>
#include <cstring>

namespace {

constexpr uint32_t GetActorInfoOffset = 0; // in .text
// MakeCode pads GetActorInfo up to this offset, so it is also the size limit of that function's
// code.
constexpr uint32_t DllMainOffset = 16;

[[noreturn]] void Refuse(const QByteArray& what) {
    throw EActorWriterError(what.toStdString());
}

// Copies the record's memory as it stands, so T must be trivially copyable and laid out byte for
// byte as in the file.
template <typename T> void Append(std::vector<uint8_t>& out, const T& record) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Shifting puts the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Adds one frame to the right end of each pixel row, so calling it frame by frame builds a strip
// with the frames side by side. A frame's Image takes precedence; Pixels is looked at only when
// Image is null.
void AppendFramePixels(const TFrameDescription& frame, int width, int height,
                       std::vector<std::vector<uint8_t>>& rows, const QByteArray& name) {
    if (!frame.Image.isNull()) {
        if (frame.Image.format() != QImage::Format_Indexed8 || frame.Image.width() != width ||
            frame.Image.height() != height)
            Refuse("animation " + name +
                   ": a frame is not an Indexed8 picture of the actor's size");
        // QImage pads its scan lines to a multiple of 4 bytes, so each line is copied by itself
        // and cut to width bytes; one block copy would bring the padding along.
        for (int y = 0; y < height; ++y)
            rows[y].insert(rows[y].end(), frame.Image.constScanLine(y),
                           frame.Image.constScanLine(y) + width);
        return;
    }
    if (frame.Pixels.size() != static_cast<size_t>(width) * height)
        Refuse("animation " + name + ": a frame does not hold width x height pixels");
    for (int y = 0; y < height; ++y)
        rows[y].insert(rows[y].end(), frame.Pixels.begin() + static_cast<ptrdiff_t>(y) * width,
                       frame.Pixels.begin() + static_cast<ptrdiff_t>(y + 1) * width);
}

// Targets are zero-based: with 6 frames, 5 is the last one accepted and 6 is refused.
// Probabilities may add up to less than 100, and a frame without branches passes.
void CheckFrame(const TFrameDescription& frame, size_t frameCount, const QByteArray& name) {
    if (frame.Branches.size() > 4)
        Refuse("animation " + name + ": a frame has more than 4 branches");
    int sum = 0;
    for (const TFrameBranchDescription& branch : frame.Branches) {
        sum += branch.Probability;
        if (branch.Target >= frameCount)
            Refuse("animation " + name + ": a branch leads past the last frame");
    }
    if (sum > 100)
        Refuse("animation " + name + ": branch probabilities add up to more than 100");
    if (frame.ExitBranch && *frame.ExitBranch >= frameCount)
        Refuse("animation " + name + ": an exit branch leads past the last frame");
}

// Makes the entry that ties an animation's name and categories to its resource id. The length
// check has to come before the copy, as it keeps memcpy inside the fixed Name array; bytes behind
// the name stay zero and NameLength tells where it ends.
TAnimationInfo MakeAnimationInfo(const TAnimationDescription& animation, uint16_t resourceId) {
    if (animation.Name.size() > AnimationNameMax)
        Refuse("animation " + animation.Name + ": the name is longer than 50 bytes");
    TAnimationInfo info{};
    info.NameLength = static_cast<uint8_t>(animation.Name.size());
    std::memcpy(info.Name, animation.Name.constData(), static_cast<size_t>(animation.Name.size()));
    info.ResourceId.Set(resourceId);
    for (const uint8_t category : animation.Categories) {
        if (category >= AnimationCategoryBits)
            Refuse("animation " + animation.Name + ": a category is above 79");
        info.Categories.Include(category);
    }
    info.EndMode = animation.EndMode;
    info.FollowUp.Set(animation.FollowUp);
    return info;
}

// Lays out the fixed TActorInfo followed directly by one TAnimationInfo per animation, in the
// order given. Mark, palette version and palette entry count come from the options, not from the
// actor.
std::vector<uint8_t> MakeRecord(const TActorDescription& actor, const TLibraryOptions& options,
                                const std::vector<TAnimationInfo>& animations) {
    if (actor.Palette.size() > ActorPaletteSize)
        Refuse("the palette has more than 256 colours");
    TActorInfo info{};
    info.Mark.Set(options.Mark);
    info.Width.Set(actor.Width);
    info.Height.Set(actor.Height);
    info.Palette.Version.Set(options.PaletteVersion);
    info.Palette.NumEntries.Set(options.PaletteEntries);
    // The size check above keeps this loop inside Entries. A shorter palette leaves the remaining
    // entries zero, and the alpha of each colour is dropped.
    for (int i = 0; i < actor.Palette.size(); ++i) {
        const QRgb colour = actor.Palette[i];
        info.Palette.Entries[i] = {static_cast<uint8_t>(qRed(colour)),
                                   static_cast<uint8_t>(qGreen(colour)),
                                   static_cast<uint8_t>(qBlue(colour)), 0};
    }
    info.TransparentIndex = actor.TransparentIndex;
    // A count given in the options replaces the real one in the header, while the number of
    // entries that follow stays the same.
    info.AnimationCount.Set(
        options.AnimationCount.value_or(static_cast<uint16_t>(animations.size())));
    std::vector<uint8_t> record;
    Append(record, info);
    for (const TAnimationInfo& animation : animations)
        Append(record, animation);
    return record;
}

// The export directory, its tables and strings, laid out from rva.
std::vector<uint8_t> MakeExports(uint32_t rva, const TLibraryOptions& options,
                                 uint32_t functionRva) {
    const uint32_t tablesAt = rva + sizeof(TPeExportDirectory);
    // The three tables take 10 bytes: a 4-byte function address, a 4-byte name address and a
    // 2-byte ordinal. The module name follows with its closing zero, so a name of 9 characters
    // puts the export name 10 bytes further on.
    const uint32_t moduleNameAt = tablesAt + 10;
    const uint32_t exportNameAt =
        moduleNameAt + static_cast<uint32_t>(options.ModuleName.size()) + 1;
    TPeExportDirectory directory{};
    directory.Name.Set(moduleNameAt);
    directory.Base.Set(1);
    directory.NumberOfFunctions.Set(1);
    directory.NumberOfNames.Set(1);
    directory.AddressOfFunctions.Set(tablesAt);
    directory.AddressOfNames.Set(tablesAt + 4);
    directory.AddressOfNameOrdinals.Set(tablesAt + 8);
    std::vector<uint8_t> out;
    Append(out, directory);
    // From here the order of the appends must match the addresses computed above, since nothing
    // else ties them together. The ordinal written is an index into the function table, so 0 with
    // a Base of 1 exports ordinal 1.
    AppendU32(out, functionRva);
    AppendU32(out, exportNameAt);
    AppendU16(out, 0);
    out.insert(out.end(), options.ModuleName.begin(), options.ModuleName.end());
    out.push_back(0);
    out.insert(out.end(), options.ExportName.begin(), options.ExportName.end());
    out.push_back(0);
    return out;
}

// Builds the whole of .text: GetActorInfo at offset 0, filler up to DllMainOffset, then DllMain.
// The standard function is 6 bytes long, which leaves 10 bytes of filler; code from the options
// may use all 16.
std::vector<uint8_t> MakeCode(uint32_t recordAddress, const TLibraryOptions& options) {
    std::vector<uint8_t> code;
    if (options.FunctionCode) {
        code.assign(options.FunctionCode->begin(), options.FunctionCode->end());
    } else {
        code.push_back(0xB8); // mov eax, imm32
        // This immediate starts 1 byte into the function, and Write registers its fix-up at that
        // offset. Changing the instruction means changing the fix-up too.
        AppendU32(code, recordAddress);
        code.push_back(0xC3); // ret
    }
    if (code.size() > DllMainOffset)
        Refuse("the code of GetActorInfo is longer than 16 bytes");
    code.resize(DllMainOffset, 0xCC);
    // DllMain(instance, reason, reserved): return TRUE and pop the three arguments.
    const uint8_t dllMain[] = {0xB8, 0x01, 0x00, 0x00, 0x00, 0xC2, 0x0C, 0x00};
    code.insert(code.end(), std::begin(dllMain), std::end(dllMain));
    return code;
}

// Looks at the first 12 bytes: "RIFF", a 4-byte size that is not examined, and "WAVE". Number 0 is
// refused.
void CheckSound(uint16_t number, const QByteArray& wave) {
    if (number == 0 || wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        Refuse("sound " + QByteArray::number(number) + " is not a numbered RIFF wave file");
}

} // namespace

// Writes the data as parallel tables, each covering all frames before the next begins: the count
// (4 bytes), sounds (2 per frame), durations (1), branches (8), exit branches (2), then the
// pixels. Six frames of 128 x 128 give 4 + 12 + 6 + 48 + 12 = 82 bytes of tables and 98304 bytes
// of pixels.
std::vector<uint8_t> TActorLibraryWriter::EncodeAnimation(const TAnimationDescription& animation,
                                                          int width, int height) {
    const size_t count = animation.Frames.size();
    // A branch target is stored in one byte, so 255 is the highest frame index that can be
    // reached.
    if (count < 1 || count > 256)
        Refuse("animation " + animation.Name + ": an animation has 1 to 256 frames");
    std::vector<uint8_t> out;
    AppendU32(out, static_cast<uint32_t>(count));
    for (const TFrameDescription& frame : animation.Frames)
        AppendU16(out, frame.Sound);
    for (const TFrameDescription& frame : animation.Frames)
        out.push_back(frame.Duration);
    for (const TFrameDescription& frame : animation.Frames) {
        CheckFrame(frame, count, animation.Name);
        // Four pairs are written whatever the frame has, which keeps the table at 8 bytes per
        // frame; missing branches take the defaults of TFrameBranchDescription.
        for (size_t i = 0; i < 4; ++i) {
            const TFrameBranchDescription branch =
                i < frame.Branches.size() ? frame.Branches[i] : TFrameBranchDescription{};
            out.push_back(branch.Probability);
            out.push_back(branch.Target);
        }
    }
    for (const TFrameDescription& frame : animation.Frames) {
        // The flag tells "no exit branch" from an exit to frame 0, as both store 0 in the second
        // byte.
        out.push_back(frame.ExitBranch ? 1 : 0);
        out.push_back(frame.ExitBranch.value_or(0));
    }
    // Row y collects line y of each frame. With 2 frames 3 pixels wide, the first 6 bytes are the
    // top line of frame 0 and then the top line of frame 1.
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    for (const TFrameDescription& frame : animation.Frames)
        AppendFramePixels(frame, width, height, rows, animation.Name);
    for (const std::vector<uint8_t>& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

std::vector<uint8_t> TActorLibraryWriter::Write(const TActorDescription& actor,
                                                const TLibraryOptions& options) {
    if (actor.Width == 0 || actor.Height == 0)
        Refuse("the frame size is empty");
    TLzrw1KHCompressor compressor;
    TResourceTreeBuilder resources;
    std::vector<TAnimationInfo> animations;
    for (size_t n = 0; n < actor.Animations.size(); ++n) {
        const TAnimationDescription& animation = actor.Animations[n];
        // An id of 0 means the position counted from 1. Explicit ids share the same range: if the
        // first animation asks for 2, the second one's default of 2 is already taken.
        const uint16_t id =
            animation.ResourceId != 0 ? animation.ResourceId : static_cast<uint16_t>(n + 1);
        animations.push_back(MakeAnimationInfo(animation, id));
        const bool shared = resources.Contains(PeResourceRcData, id);
        if (shared && !animation.Frames.empty())
            Refuse("animation " + animation.Name + ": its resource id is taken");
        // An animation without frames may reuse a resource added by an earlier one. Its entry is
        // already in the list, so nothing more is needed; the owner has to come first.
        if (shared)
            continue;
        // A ready-made resource goes in as it is, neither encoded nor compressed.
        if (animation.Resource) {
            resources.Add(PeResourceRcData, id, *animation.Resource);
            continue;
        }
        resources.Add(
            PeResourceRcData, id,
            compressor.CompressStream(EncodeAnimation(animation, actor.Width, actor.Height)));
    }
    for (const auto& [number, wave] : actor.Sounds) {
        CheckSound(number, wave);
        resources.Add("WAVE", number, std::vector<uint8_t>(wave.begin(), wave.end()));
    }

    TPeDllBuilder dll;
    // The code needs the record's address before .rdata exists, so it is predicted: .text lands at
    // 0x1000 and, with its 24 bytes, fills one alignment unit, which puts .rdata at 0x2000 and the
    // record at 0x10002000. If .text outgrew 0x1000 bytes, this would no longer hold.
    const uint32_t textRva = dll.NextSectionRva();
    const uint32_t dataRva = textRva + TPeDllBuilder::SectionAlignment;
    const uint32_t recordAddress =
        options.RecordAddress.value_or(TPeDllBuilder::ImageBase + dataRva);
    dll.AddSection(".text", TPeDllBuilder::CodeSection, MakeCode(recordAddress, options));
    dll.SetEntryPoint(textRva + DllMainOffset);
    // The address follows the one-byte opcode, hence + 1. Code taken from the options gets no
    // fix-up.
    if (!options.FunctionCode)
        dll.AddHighLowFixup(textRva + GetActorInfoOffset + 1);

    std::vector<uint8_t> data = MakeRecord(actor, options, animations);
    // Rounds up to a multiple of 16, for example 1000 to 1008. The export address below is taken
    // from the padded size, so the padding must come first.
    data.resize((data.size() + 15) / 16 * 16, 0);
    const uint32_t exportsRva = dataRva + static_cast<uint32_t>(data.size());
    const std::vector<uint8_t> exports =
        MakeExports(exportsRva, options, textRva + GetActorInfoOffset);
    data.insert(data.end(), exports.begin(), exports.end());
    dll.AddSection(".rdata", TPeDllBuilder::DataSection, std::move(data));
    dll.SetDirectory(PeDirectoryExport, exportsRva, static_cast<uint32_t>(exports.size()));

    if (!resources.Empty()) {
        // The tree holds addresses that depend on where it is loaded, so the address is asked for
        // before building it. No section may be added between this call and AddSection.
        const uint32_t resourceRva = dll.NextSectionRva();
        std::vector<uint8_t> tree = resources.Build(resourceRva);
        const uint32_t size = static_cast<uint32_t>(tree.size());
        dll.AddSection(".rsrc", TPeDllBuilder::DataSection, std::move(tree));
        dll.SetDirectory(PeDirectoryResource, resourceRva, size);
    }
    return dll.Build();
}

// The bytes are made before the file is opened, so a refused description leaves an existing file
// untouched.
void TActorLibraryWriter::WriteFile(const TActorDescription& actor, const QString& fileName,
                                    const TLibraryOptions& options) {
    const std::vector<uint8_t> bytes = Write(actor, options);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Refuse("cannot write " + fileName.toLocal8Bit() + ": " + file.errorString().toLocal8Bit());
    const qint64 size = static_cast<qint64>(bytes.size());
    // QFile buffers its output, so a full disk may show up only at the flush.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush())
        Refuse("cannot write " + fileName.toLocal8Bit() + ": " + file.errorString().toLocal8Bit());
}
