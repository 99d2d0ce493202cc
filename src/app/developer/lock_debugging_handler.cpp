#include "vxtools/app/developer/lock_debugging_handler.h"

#include "vxbasekit/ops.h"

const CLockDebuggingHandler* CLockDebuggingHandler::s_pHandler = nullptr;

void CLockDebuggingHandler::SetHandler(const CLockDebuggingHandler* handler) { s_pHandler = handler; }

int CLockDebuggingHandler::GetDescriptorCount() {
  return VX_VERIFY(s_pHandler) ? static_cast<int>(s_pHandler->m_descriptors.size()) : 0;
}

CLockDebuggingHandler::CLockDescriptor* CLockDebuggingHandler::GetDescriptor(int index) {
  if (!VX_VERIFY(s_pHandler) || index < 0 || index >= GetDescriptorCount()) return nullptr;
  return s_pHandler->m_descriptors[static_cast<size_t>(index)];
}
