// The orders of account, item and name types. A code may also be a group of types, which is equal to its
// members: "equal" is not transitive here.
#pragma once

#include <cstdint>

int CompareAccountTypes(int32_t a, int32_t b);
int CompareItemTypes(int32_t a, int32_t b);
int CompareNameTypes(int32_t a, int32_t b);
