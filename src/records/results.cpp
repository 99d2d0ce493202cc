#include "vxtools/records/results.h"

namespace {

VXDBRetCode lastDbResult = kDBOk;
int lastBTreeKitResult = 0;

}  // namespace

int GetLastDbResult() { return lastDbResult; }
void SetLastDbResult(VXDBRetCode result) { lastDbResult = result; }

int GetLastBTreeKitResult() { return lastBTreeKitResult; }
void SetLastBTreeKitResult(int result) { lastBTreeKitResult = result; }
