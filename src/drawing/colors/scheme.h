// What the colour manager found out at its last refresh.
#pragma once

// Whether text is black on the usual backgrounds, so that the application's own text colours can be read.
bool IsStandardScheme();
