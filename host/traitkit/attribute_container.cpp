#include "vxtools/records/imports/attribute_container.h"

CAttributeContainerBase::~CAttributeContainerBase() = default;

void CAttributeContainerBase::SetRecNum(int32_t recNum) { m_recNum = recNum; }
