#pragma once
// The labels the calculator's face prints, in UTF-8 as a person reads them:
// on each key its function ("CFj", "+/−", ") x↔y"), above it the shifted one
// ("BEG", "eˣ", "√x"). Key scripts take them as names of their keys.
#include "core/key_codes.h"

// Codes 0..41 the key's own label, 42..83 the label above it; "" for a code
// the face does not print (chords, the shifted SHIFT).
const char* key_face_label(KeyCode code);
