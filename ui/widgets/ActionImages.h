#pragma once

#include <QIcon>

namespace corvane {

// The program's eleven 16 x 16 action images, drawn here: 0 new set, 1 duplicate,
// 2 edit, 3 delete set, 4 clear, 5 run, 6 up, 7 down, 8 new preset, 9 delete
// preset, 10 a small triangle pointing down; and 11, a square for Stop. They are
// drawn for the screen's pixel ratio, outlines and the triangle in the palette's
// text colour.
QIcon ActionImage(int index);

}  // namespace corvane
