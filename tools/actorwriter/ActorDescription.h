// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QVector>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

// What a character is made of, in the terms of an actor library: the input of
// TActorLibraryWriter. Frames are 8-bit palette indices; numbers of frames, animations and
// sounds are those of the library (frames from 0, animations and sounds from 1).
//
// A character from code, in short:
//
//     TActorDescription frog;
//     frog.Width = frog.Height = 128;
//     frog.Palette = palette;           // 256 colours
//     frog.TransparentIndex = 0;
//     TAnimationDescription idle;
//     idle.Name = "Idle";
//     idle.Categories = {33, 60};
//     TFrameDescription frame;
//     frame.Image = picture;            // QImage::Format_Indexed8, 128 x 128
//     frame.Duration = 10;              // 100 ms
//     frame.Sound = 1;
//     frame.Branches = {{30, 0}};       // back to frame 0 three times in ten
//     idle.Frames.push_back(frame);
//     frog.Animations.push_back(idle);  // animation number 1
//     frog.Sounds[1] = MakeWaveFile(samples, 22050);
//     TActorLibraryWriter::WriteFile(frog, "rana.aal");

// A random branch of a frame: after the frame, go to Target with Probability percent.
struct TFrameBranchDescription {
    uint8_t Probability = 0;
    uint8_t Target = 0;
};

struct TFrameDescription {
    // The frame's pixels: an Indexed8 picture of the actor's size (its colour table is not
    // used), or, when Image is null, Width × Height indices row by row in Pixels.
    QImage Image;
    std::vector<uint8_t> Pixels;
    uint8_t Duration = 10; // in 10 ms at normal speed; 0 = never shown
    uint16_t Sound = 0;    // number of the sound to start when shown; 0 = none
    std::vector<TFrameBranchDescription> Branches; // at most 4, probabilities adding up to <= 100
    std::optional<uint8_t> ExitBranch;             // the next frame of the exit part
};

struct TAnimationDescription {
    QByteArray Name;              // at most 50 single-byte characters
    std::set<uint8_t> Categories; // 0..79
    uint8_t EndMode = 0;          // 1 = follow-up after a normal end, 2 = exit part always
    int16_t FollowUp = 0;         // animation number played after a normal end with EndMode 1
    // The resource that holds the frames; 0 = the animation's own number. An animation with
    // no frames shares the resource of an earlier one with the same ResourceId.
    uint16_t ResourceId = 0;
    std::vector<TFrameDescription> Frames; // 1..256
    // The resource's bytes as they are, in place of the compressed frames (which are then not
    // needed): for libraries with damaged animations.
    std::optional<std::vector<uint8_t>> Resource;
};

struct TActorDescription {
    uint16_t Width = 0;
    uint16_t Height = 0;
    QVector<QRgb> Palette; // up to 256 colours; missing ones are black
    uint8_t TransparentIndex = 0;
    std::vector<TAnimationDescription> Animations;
    std::map<uint16_t, QByteArray> Sounds; // sound number -> a RIFF wave file
};

// Deliberate departures from a valid library, so that tests can make each kind of bad file.
struct TLibraryOptions {
    uint16_t Mark = 200;
    std::optional<uint16_t> AnimationCount; // the count written in the record
    QByteArray ExportName = "GetActorInfo";
    std::optional<QByteArray> FunctionCode; // in place of mov eax, imm32; ret
    std::optional<uint32_t> RecordAddress;  // the immediate in place of the record's address
    QByteArray ModuleName = "ACTOR.AAL";    // the library's own name in its export directory
    uint16_t PaletteVersion = 0x300;
    uint16_t PaletteEntries = 256; // the count written in the record
};
