// Typed addresses, taken apart and laid out again as their countries write them.
#include <fmt/core.h>

#include "chapters.h"
#include "vxtools/business/addresses/address_parser.h"

void TidyAddresses() {
  PrintHeading("Addresses");
  const AddressBlock typed[] = {
      {"12 Main St", "Pine Valley calif. 91962", "back door"},
      {"300 Rue Saint-Paul",
       "Qu\xE9"
       "bec,Que. G1K 7R1 Canada"},
      {"Dam 1", "1012 JS Amsterdam Netherlands"},
  };
  for (const AddressBlock& block : typed) {
    AddressBlockParser parser(block);
    AddressDetailType address;
    Require(parser.Parse(&address, /*useFirstLine=*/true) == kAddressComplete, "an address is not complete");
    Require(parser.ComposeAddressBlock(&address, nullptr) == kAddressComplete, "an address does not fit");
    for (int line = 0; *address.composedBlock[line]; ++line) {
      PrintLine(fmt::format("{:36}{:3}{}", block[line], line == 0 ? "->" : "", address.composedBlock[line]));
    }
  }
}
