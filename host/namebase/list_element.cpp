#include "vxtools/records/imports/list_element.h"

#include "vxhost/list_refresh.h"

namespace {

int refreshSuspensions = 0;

}  // namespace

CAbstractEdListElement::~CAbstractEdListElement() = default;

void CAbstractEdListElement::SetRecNumFromDisk(int32_t recNum) { m_recNum = recNum; }

void EdListRefreshSuspendNotification() { ++refreshSuspensions; }

void EdListRefreshResumeNotification() {
  if (refreshSuspensions > 0) --refreshSuspensions;
}

bool Host::ListRefreshIsSuspended() { return refreshSuspensions > 0; }
