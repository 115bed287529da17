// Made by make-card.sh from card.txt, together with card.bmp: edit those, not this.
#pragma once

// The card at 96 DPI: its size and layout in pixels, as card.bmp has them.
const int CardWidth = 270;
const int CardHeight = 184;
const int CardFirstLineTop = 9;
const int CardLinePitch = 14;
const int CardLastLineGap = 5;
const int CardFontSize = 11;
const int CardSideMargin = 8;

// Colours as 0xRRGGBB: the gradient from top to bottom, the lines, the last line.
const unsigned int CardTopColour = 0x4f9a45;
const unsigned int CardBottomColour = 0x0a3212;
const unsigned int CardTextColour = 0xf6f2d2;
const unsigned int CardLastLineColour = 0xff5a4a;

// Top to bottom; the last is the version and date.
const int CardLineCount = 11;
const int CardLongestLine = 38;  // in UTF-16 units
const wchar_t* const CardLines[CardLineCount] = {
    L"Left click: previous track",
    L"Right click: next track",
    L"Both buttons: play / stop",
    L"Hold a button: rewind / fast-forward",
    L"Hold both: shut down",
    L"Wheel: volume, anywhere after Alt+S",
    L"Side buttons: 5 s back / forward",
    L"A band at the foot tells what was done",
    L"Alt + underlined letter: menu command",
    L"Winamp keys: R, S, Z, X and more",
    L"Qel Vornik 1.0  2026-12-25",
};
