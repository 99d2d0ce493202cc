// A style's layout as one field of its list element. docs/formats.md describes the bytes.
#pragma once

#include "namebase/definition.h"
#include "vxtools/records/imports/custom_styles.h"

namespace Skinpal {

void BindLayout(const EdListRecord& record, Vaultserve::Query& query);
bool ReadLayout(EdListRecord& record, const Vaultserve::Query& query, int column);

using LayoutAccess = Namebase::MemberAccess<&CustomStyleType::layout>;

inline constexpr Namebase::Field kLayoutField = {
    {kFieldStyleLayout, VxEnumerations::kDictOpaque, LayoutAccess::kSize},
    LayoutAccess::Data,
    [](const EdListRecord& record) { return LayoutAccess::In(record) == FormLayout(); },
    BindLayout,
    ReadLayout};

}  // namespace Skinpal
