#pragma once
// Words for the keys of the face, for people: the function each key has,
// unshifted and shifted, and the PC keys the skin binds to it. The key map,
// the tooltips and the screen reader's names all come from here.
#include <string>
#include <vector>

#include "shell/pc_keys.h"
#include "shell/skin_file.h"

// The function of KeyCode code (0..83) in plain words ("PV", "Divide",
// "Square root"); empty for codes that no face key carries.
std::string keyFunctionName(int code);

// A skin's keyboard value as a person reads it on a US keyboard: "V",
// "Num 7", "Enter", "%" (Shift+5), "Shift+M", "Ctrl+Q"; empty for values it
// cannot name.
std::string pcKeyName(int value);

// A key of the face: its area, its function's code (0..41) and the PC keys
// the skin binds to the function and to its shifted function.
struct FaceKey {
    const KeyArea* area = nullptr;
    int code = 0;
    std::vector<int> pcKeys;  // keyboard values, in the skin's order
    std::vector<int> shiftedPcKeys;  // of code + 42
};

// The keys of the face in the skin's order: the first area of each code
// 0..41 that lies on the face (chords, whose areas lie off it, have none).
std::vector<FaceKey> faceKeys(const Skin& skin);

// "PV; shifted: Begin. PC keys: V" and the like, one line each part.
std::string keyTooltip(const FaceKey& key);
// PC keys joined with blanks ("1 Num 1"); empty when none.
std::string pcKeyList(const std::vector<int>& values);
