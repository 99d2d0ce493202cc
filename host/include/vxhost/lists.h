// The short way to fill and change the lists of the open company file.
//
//   const CName acme = Host::AddElement<CName>("Acme");
//   const CName job = Host::AddElement<CName>("Acme:Roof", [](NameType& name) { name.balance = owed; });
//   Host::ChangeElement(acme, [](NameType& name) { name.inactive = true; });
//
// Each is a transaction of its own; put many into one write bracket. Other users' changes arrive with their
// notices, and whenever a lock is taken or the list is written.
#pragma once

#include <string_view>

#include "vxhost/export.h"
#include "vxtools/records/imports/list_element.h"

namespace Host {

// Gives `element` the last name of `qualifiedName`, and the element of the names before it as its parent,
// whose type it takes too. False when there is no such element.
VXHOST_API bool PlaceElement(CAbstractEdListElement& element, std::string_view qualifiedName);

// Loads `element` afresh under its write lock, which the caller then holds.
VXHOST_API bool LockLatest(CAbstractEdListElement& element);

// Stores a new element, after `fill` has seen its memory record. The answer is not valid when that failed.
template <class Element, class Fill>
Element AddElement(std::string_view qualifiedName, Fill fill) {
  Element element;
  if (PlaceElement(element, qualifiedName)) {
    fill(element.Edit());
    element.WriteToDisk();
  }
  return element;
}

template <class Element>
Element AddElement(std::string_view qualifiedName) {
  return AddElement<Element>(qualifiedName, [](const EdListRecord&) {});
}

// Applies `change` to the latest form of the element, however old the object is, and stores it. False when
// somebody else is editing it, or it cannot be written. The caller's object stays as it was.
template <class Element, class Change>
bool ChangeElement(Element element, Change change) {
  if (!LockLatest(element)) return false;
  change(element.Edit());
  return element.WriteToDisk();
}

}  // namespace Host
