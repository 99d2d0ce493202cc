#include "locks/lock_registry.h"

LockRegistries lockRegistries;
