// For what an object of the list and transaction libraries is made. It is a hint at how much to read: every
// value gives the same answers.
#pragma once

#include <cstdint>

enum FeatureType : int32_t { kFeatureGeneral = 1, kFeatureUpdate = 2, kFeatureBrowse = 4 };
