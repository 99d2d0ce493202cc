#pragma once

// Marks what libvxtools exports. Everything else in it is hidden.
#define VXTOOLS_API __attribute__((visibility("default")))

// Marks what an imports/ header declares: the library uses it, and whoever hosts the library defines it.
#define VXTOOLS_IMPORT __attribute__((visibility("default")))
