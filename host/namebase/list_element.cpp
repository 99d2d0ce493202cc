#include "vxtools/records/imports/list_element.h"

#include "namebase/announcements.h"
#include "namebase/list.h"
#include "namebase/qualified_name.h"
#include "vxbasekit/ops.h"
#include "vxhost/lists.h"

using Namebase::AsList;

CAbstractEdListElement::CAbstractEdListElement(EdListTag* list, int32_t recNum)
    : m_list(list), m_recNum(recNum) {
  SetRecNum(recNum);
}

CAbstractEdListElement::~CAbstractEdListElement() { ReleaseAllLocks(); }

CAbstractEdListElement& CAbstractEdListElement::operator=(const CAbstractEdListElement& other) {
  if (*this != other) ReleaseAllLocks();
  m_list = other.m_list;
  m_recNum = other.m_recNum;
  m_version = other.m_version;
  m_record = other.m_record;
  return *this;
}

// ---- Loading

void CAbstractEdListElement::SetRecNum(int32_t recNum) {
  if (recNum != m_recNum) ReleaseAllLocks();
  m_recNum = recNum;
  if (!m_list) return;

  const EdListItemHdrTag* header = recNum == 0 ? nullptr : AsList(m_list).Header(recNum);
  const bool exists = header && header->record;
  m_version = exists ? header->version : 0;
  m_record = exists ? header->record : AsList(m_list).BlankRecord();
}

void CAbstractEdListElement::SetRecNumFromDisk(int32_t recNum) { SetRecNum(recNum); }

void CAbstractEdListElement::ClearElementForReUse(int32_t recNum) {
  if (VX_VERIFY(m_okForClear)) SetRecNum(recNum);
}

bool CAbstractEdListElement::FindByName(std::string_view qualifiedName) {
  const int32_t found = m_list ? FindQualifiedName(AsList(m_list), qualifiedName) : 0;
  if (found != 0) SetRecNum(found);
  return found != 0;
}

// ---- Reading

const char* CAbstractEdListElement::GetCustFieldData(int16_t position) const {
  const std::vector<Util::TString>& values = m_record->customValues;
  return position >= 0 && position < std::ssize(values) ? values[position].c_str() : "";
}

int16_t CAbstractEdListElement::GetSublevel() const {
  return m_list ? EdListElementGetSublevel(m_list, m_recNum, m_record.get()) : 0;
}

int32_t CAbstractEdListElement::GetIndexPosition() const {
  return IsValid() ? AsList(m_list).PositionOf(m_recNum) : 0;
}

Util::TString CAbstractEdListElement::GetQualifiedName() const {
  if (!m_list || (GetParent() == 0 && GetKind() != VxEnumerations::kAccountList)) return m_record->name;
  std::string text;
  WriteQualifiedName(text, AsList(m_list), m_recNum, *m_record);
  return text;
}

Util::TString CAbstractEdListElement::GetFullName() const {
  if (GetKind() != VxEnumerations::kAccountList) return m_record->name;
  Util::TString name = GetQualifiedName();
  const size_t separator = name.View().rfind(kLevelSeparator);
  return separator == Util::kNotFound ? name : name.Replace(0, separator + 1, "");
}

Util::TString CAbstractEdListElement::GetQualifiedNameWithData(int32_t recNum, std::string_view name) const {
  const Namebase::Renaming renaming = {recNum, name};
  std::string text;
  if (m_list) WriteQualifiedName(text, AsList(m_list), m_recNum, *m_record, &renaming);
  return text;
}

Util::TString CAbstractEdListElement::GetNameAndDescription(EdlistShowNameTag show) const {
  const Util::TString& description = m_record->description;
  if (show == kShowName || description.IsEmpty()) return GetQualifiedName();
  return show == kShowDescription ? description : GetQualifiedName() + " - " + description;
}

// ---- Changing

EdListRecord& CAbstractEdListElement::Edit() {
  if (m_record.use_count() > 1) {
    m_record = m_list ? AsList(m_list).GetDefinition().copyRecord(*m_record)
                      : std::make_shared<EdListRecord>(*m_record);
  }
  return const_cast<EdListRecord&>(*m_record);
}

void CAbstractEdListElement::SetCustFieldData(int16_t position, std::string_view value) {
  if (!VX_VERIFY(m_list && position >= 0 && position < AsList(m_list).GetDefinition().customFieldCount))
    return;
  const Util::TString cut = value.substr(0, kCustomValueSize - 1);
  std::vector<Util::TString>& values = Edit().customValues;
  if (position >= std::ssize(values)) values.resize(position + 1);
  values[position] = cut;
}

bool CAbstractEdListElement::WriteToDisk(EdListWriteType how) {
  return m_list && Store(AsList(m_list).GetDefinition().copyRecord(*m_record), how);
}

bool CAbstractEdListElement::DeleteFromDisk() { return IsValid() && Store(nullptr, kWriteAndAnnounce); }

bool CAbstractEdListElement::Store(std::shared_ptr<EdListRecord> record, EdListWriteType how) {
  const EdListMessage message = Namebase::MessageFor(IsValid(), record != nullptr);
  const bool needsLock = m_recNum != 0 && m_writeHolds.count == 0 && m_internalHolds.count == 0;
  LockReturnInfoType info;
  if (needsLock && !AcquireWriteLock(&info, kForOneWrite)) return false;
  const int32_t recNum = AsList(m_list).Write(m_recNum, m_version, std::move(record));
  if (needsLock) ReleaseWriteLock();
  if (recNum == 0) return false;

  SetRecNum(recNum);
  if (how == kWriteAndAnnounce) Namebase::Announce(message, m_list, recNum);
  return true;
}

bool Host::PlaceElement(CAbstractEdListElement& element, std::string_view qualifiedName) {
  Namebase::List& list = AsList(element.GetEdList());
  const size_t separator = qualifiedName.rfind(kLevelSeparator);
  const bool hasParent = separator != std::string_view::npos;
  const int32_t parent = hasParent ? FindQualifiedName(list, qualifiedName.substr(0, separator)) : 0;
  if (hasParent && parent == 0) return false;

  EdListRecord& record = element.Edit();
  record.name = hasParent ? qualifiedName.substr(separator + 1) : qualifiedName;
  record.parent = parent;
  if (hasParent) record.type = list.RecordOf(parent)->type;
  return true;
}

bool Host::LockLatest(CAbstractEdListElement& element) {
  for (LockReturnInfoType info;;) {
    element.SetRecNum(element.GetRecNum());
    if (!element.IsValid()) return false;
    if (element.AcquireWriteLock(&info)) return true;
    if (info.lockStatus != CHANGED) return false;
  }
}
