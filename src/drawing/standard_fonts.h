// The colour manager's hold on the fonts of vxtools/drawing/fonts.h.
#pragma once

void BuildStandardFonts();
bool StandardFontsExist();
void FreeAllFonts();
