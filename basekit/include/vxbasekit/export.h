#pragma once

// Marks what libvxbasekit exports. Everything else in it is hidden.
#define VXBASEKIT_API __attribute__((visibility("default")))
