// Small jobs on the texts of an address, for forms and letters. Names are matched exactly, case included.
#pragma once

#include "vxtools/business/addresses/address_detail.h"
#include "vxtools/export.h"

// Fills a block with the street lines that are not empty and then "Salem, OR 97301", each cut to its line,
// and empties the lines below. Without `useFirstLine` the first line is left alone.
VXTOOLS_API void ComposeAddrBlockFromAddrFields(AddressBlock& lines, const char* street1, const char* street2,
                                                const char* city, VxEnumerations::StateType state,
                                                const char* postalCode, bool useFirstLine);

// Joins the parts that are neither null nor empty with blanks. `out` needs room for just that text.
VXTOOLS_API void MergeCityStateZip(char* out, const char* city, const char* state, const char* postalCode,
                                   const char* country);

// Copies the first two lines of an address, but leaves the one empty that holds the addressee's name:
// `wholeName` or, when that is empty, its two parts. If the name is in `line3`, the lines are copied as they
// are. Each output needs room for its line.
VXTOOLS_API void GetFormalStreetAddr(const char* line1, const char* line2, const char* line3,
                                     const char* wholeName, const char* namePart1, const char* namePart2,
                                     char* out1, char* out2);

// Removes the first occurrence of each part, and then the leading blanks.
VXTOOLS_API void ExtractNamesFromStreetAddress(char* street, const char* namePart1, const char* namePart2);
