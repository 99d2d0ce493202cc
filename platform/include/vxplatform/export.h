#pragma once

// Marks what libvxplatform exports. Everything else in it is hidden.
#define VXPLATFORM_API __attribute__((visibility("default")))
