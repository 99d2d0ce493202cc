#pragma once

// Marks what libvxhost exports. Everything else in it is hidden.
#define VXHOST_API __attribute__((visibility("default")))
