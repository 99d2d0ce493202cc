// Working a form from outside: by its window for the application, by its manager for regression tests.
#include <fmt/core.h>

#include <algorithm>

#include "panelkit/form.h"
#include "vxplatform/desktop/window.h"

namespace {

using enum FormObjectKind;

FormObjTag* ObjectOf(HWND window, int16_t objectId) {
  FormWinTag* form = FormWinTag::Of(window);
  return form ? form->Object(objectId) : nullptr;
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string RowsAsXml(const Host::ShownRows& rows) {
  std::string xml;
  for (int32_t row = 0; const std::vector<std::string>& cells : rows.cells) {
    xml += row++ == rows.selected ? "    <row selected=\"yes\">" : "    <row>";
    for (const std::string& cell : cells) xml += "<cell>" + Escaped(cell) + "</cell>";
    xml += "</row>\n";
  }
  return xml;
}

std::string ObjectAsXml(const FormObjTag& object) {
  std::string xml = fmt::format(R"(  <object id="{}" text="{}")", object.definition.id,
                                Escaped(Platform::WindowText(object.window)));
  if (ButtonGetCheck(object.window)) xml += R"( checked="yes")";
  if (object.flags & kFormObjDisabled) xml += R"( disabled="yes")";
  if (!IsWindowVisible(object.window)) xml += R"( hidden="yes")";
  return xml + (object.rows.cells.empty() ? "/>\n" : ">\n" + RowsAsXml(object.rows) + "  </object>\n");
}

}  // namespace

void Host::Click(HWND form, int16_t objectId) {
  if (FormObjTag* object = ObjectOf(form, objectId)) object->Click();
}

void Host::EnterText(HWND form, int16_t objectId, const char* text) {
  if (FormObjTag* object = ObjectOf(form, objectId)) object->EnterText(text);
}

void Host::ChooseRow(HWND form, int16_t objectId, int32_t row) {
  if (FormObjTag* object = ObjectOf(form, objectId)) object->ChooseRow(row);
}

Host::ShownRows Host::RowsOf(HWND form, int16_t objectId) {
  const FormObjTag* object = ObjectOf(form, objectId);
  return object ? object->rows : ShownRows();
}

void FormMgrGetObjTitle(FormMgrTag* manager, int16_t objectId, char* title, size_t size) {
  const FormObjTag* object = FormMgrGetObjHandle(manager, objectId);
  Util::CopyText(title, size, object ? Platform::WindowText(object->window) : "");
}

void FormMgrSetObjTitle(FormMgrTag* manager, int16_t objectId, const char* title) {
  FormObjTag* object = FormMgrGetObjHandle(manager, objectId);
  if (!object) return;
  if (object->Kind() == kEdit || object->Kind() == kNumber) {
    object->EnterText(title);
  } else if (object->Kind() == kPopUp) {
    const auto choices = object->definition.items;
    object->ChooseRow(
        static_cast<int32_t>(std::ranges::find(choices, std::string_view(title)) - choices.begin()));
  } else {
    SetWindowTextA(object->window, title);
  }
}

void FormMgrObjClick(FormMgrTag* manager, int16_t objectId) {
  if (FormObjTag* object = FormMgrGetObjHandle(manager, objectId)) object->Click();
}

Util::TString FormMgrXMLDump(FormMgrTag* manager) {
  FormWinTag* form = FormWinTag::Of(manager);
  if (!form) return {};
  std::string xml = fmt::format("<form id=\"{}\" title=\"{}\">\n", form->Id(),
                                Escaped(Platform::WindowText(form->Window())));
  for (const FormObjTag& object : form->Objects()) xml += ObjectAsXml(object);
  return xml + "</form>";
}
