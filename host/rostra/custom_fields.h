#pragma once

namespace Host {

// For a company file that has just been opened.
void LoadCustomFields();

}  // namespace Host
