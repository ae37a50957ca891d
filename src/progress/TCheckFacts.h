// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an exercise window knows of one check: which exercise, how many pictures its board has,
// how many rows were wrong, how long the child worked since the board was dealt, and which
// check of that board this is (1 for the first).
struct TCheckFacts {
    int Exercise = 1; // 1 "Поставь координаты", 2 "Расставь картинки"
    int Pictures = 0;
    int Errors = 0;
    int Seconds = 0;
    int Attempt = 1;
};
