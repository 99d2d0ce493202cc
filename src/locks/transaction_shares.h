// What the header and line locks need of the transaction's semaphore beyond its public functions.
#pragma once

#include <cstdint>

#include "vxtools/locks/semaphore_names.h"

RecordSemaphore HeaderSemaphoreName();
RecordSemaphore LineSemaphoreName();

// The locked lines by transaction, kept beside the registry so that nobody has to search that. False when
// there was no memory: then the line does not keep its transaction's shared semaphore.
bool NoteLineLocked(uint32_t transNum, uint32_t targNum);
void NoteLineUnlocked(uint32_t transNum, uint32_t targNum);
void ForgetLockedLines();
