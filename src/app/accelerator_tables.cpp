/*
 * Defines four tables of keyboard shortcuts as constant arrays and adds each to a module as an
 * accelerator resource under its own name. VXLoadAccelerators later finds two of them by the names
 * shared through the header, so the tables have to be added to that module before it runs. Within
 * a table the first entry that matches a key wins, so the order of entries matters where a key is
 * repeated.
 */
#include "app/accelerator_tables.h"

#include <span>

#include "vxplatform/desktop/accelerators.h"
#include "vxplatform/module.h"

namespace {

// FVIRTKEY makes the key a virtual key code instead of a character. The codes of letters and
// digits equal their upper-case ASCII values, so entries can be written 'A' or '1'. A lower-case
// 'a' would name a key of the number pad.
constexpr WORD kAlone = FVIRTKEY;
// Modifiers have to match exactly: an entry for Ctrl does not fire while Shift is held too. That
// is why Ctrl+C can send 125 and Ctrl+Shift+C 657 from the same table.
constexpr WORD kShift = FVIRTKEY | FSHIFT;
constexpr WORD kCtrl = FVIRTKEY | FCONTROL;
// Built on kCtrl, so this and kCtrlAlt keep the virtual key flag as well.
constexpr WORD kCtrlShift = kCtrl | FSHIFT;
constexpr WORD kCtrlAlt = kCtrl | FALT;

// The numbers are the host's commands.
// clang-format off
constexpr ACCEL kMain[] = {
    {kAlone, VK_F1, 1923},        {kCtrl, VK_F1, 343},          {kAlone, VK_F2, 465},
    {kAlone, VK_F3, 1075},        {kAlone, VK_F5, 875},         {kShift, VK_DELETE, 123},
    {kShift, VK_INSERT, 127},     {kCtrl, VK_DELETE, 355},      {kCtrl, VK_INSERT, 353},
    {kCtrl, VK_F12, 617},         {kCtrl, VK_F7, 929},          {kCtrl, VK_F8, 931},
    {kCtrlShift, VK_F11, 709},    {kAlone, VK_F9, 2511},        {kCtrl, '0', 1259},
    {kCtrl, '1', 465},            {kCtrl, 'A', 145},            {kCtrl, 'C', 125},
    {kCtrl, 'D', 135},            {kCtrl, 'E', 129},            {kCtrl, 'F', 311},
    {kCtrl, 'G', 387},            {kCtrl, 'H', 143},            {kCtrl, 'I', 165},
    {kCtrl, 'J', 147},            {kCtrl, 'K', 1063},           {kCtrl, 'L', 477},
    {kCtrl, 'M', 137},            {kCtrl, 'N', 133},            {kCtrl, 'O', 393},
    {kCtrl, 'P', 107},            {kCtrl, 'Q', 315},            {kCtrl, 'R', 185},
    {kCtrl, 'S', 533},            {kCtrl, 'T', 753},            {kCtrl, 'U', 5001},
    {kCtrl, 'V', 127},            {kCtrl, 'W', 177},            {kCtrl, 'X', 123},
    {kCtrl, 'Y', 401},            {kCtrl, 'Z', 119},            {kCtrlShift | FNOINVERT, VK_OEM_PERIOD, 1479},
    {kCtrlShift, 'Q', 2453},      {kCtrlShift, 'P', 2457},      {kCtrlShift, 'R', 2455},
    {kCtrlShift, 'U', 885},       {kCtrlShift, 'C', 657},       {kCtrlShift, 'I', 1487},
    {kCtrlAlt, 'C', 5193},        {kCtrlAlt, 'X', 2469},        {kCtrlAlt, 'M', 6733},
    {kCtrlAlt, 'N', 6755},        {kCtrlAlt, 'Y', 3125},        {kCtrlAlt, 'V', 3127},
};

// Shift+Insert copies here, where elsewhere it pastes, and the second Ctrl+F1 is never reached.
constexpr ACCEL kModal[] = {
    {kAlone, VK_F1, 1923},        {kCtrl, VK_F1, 343},          {kAlone, VK_F2, 465},
    {kAlone, VK_F5, 875},         {kCtrl, 'Z', 119},            {kCtrl, 'X', 123},
    {kCtrl, 'C', 125},            {kCtrl, 'V', 127},            {kCtrl, 'D', 135},
    {kShift, VK_DELETE, 123},     {kShift, VK_INSERT, 125},     {kAlone, VK_F9, 2511},
    {kCtrl, VK_DELETE, 355},      {kCtrl, VK_INSERT, 353},      {kCtrl, 'Y', 401},
    {kCtrl, VK_F12, 617},         {kCtrl, VK_F1, 635},          {kCtrl, '1', 465},
    {kCtrlShift | FNOINVERT, VK_OEM_PERIOD, 1479}, {kCtrlShift, 'Q', 2453},      {kCtrlShift, 'P', 2457},
    {kCtrlShift, 'R', 2455},      {kCtrlShift, 'C', 657},
};

// Holds some of the keys of kMain with the same commands, except that F1 sends 195 here instead of
// 1923. A command changed in one of the two tables usually has to be changed in the other.
constexpr ACCEL kUlmar[] = {
    {kAlone, VK_F1, 195},         {kAlone, VK_F3, 1075},        {kAlone, VK_F5, 875},
    {kShift, VK_DELETE, 123},     {kShift, VK_INSERT, 127},     {kCtrl, VK_DELETE, 355},
    {kCtrl, VK_INSERT, 353},      {kCtrl, VK_F12, 617},         {kCtrl, VK_F7, 929},
    {kCtrl, VK_F8, 931},          {kCtrlShift, VK_F11, 709},    {kCtrl, '0', 1259},
    {kCtrl, '1', 465},            {kCtrl, 'C', 125},            {kCtrl, 'D', 135},
    {kCtrl, 'E', 129},            {kCtrl, 'F', 311},            {kCtrl, 'M', 137},
    {kCtrl, 'N', 133},            {kCtrl, 'P', 107},            {kCtrl, 'Q', 315},
    {kCtrl, 'U', 5001},           {kCtrl, 'V', 127},            {kCtrl, 'X', 123},
    {kCtrl, 'Y', 401},            {kCtrl, 'Z', 119},            {kCtrlShift, 'Q', 2453},
    {kCtrlShift, 'P', 2457},      {kCtrlShift, 'R', 2455},      {kCtrlShift, 'C', 657},
};

// Shift+Insert copies here too, as in kModal. Ctrl+F1 appears only once, so it sends 635, where in
// kModal the earlier entry for 343 takes the key. F1 sends 195, as in kUlmar.
constexpr ACCEL kUlmarModal[] = {
    {kAlone, VK_F1, 195},         {kAlone, VK_F5, 875},         {kCtrl, 'Z', 119},
    {kCtrl, 'X', 123},            {kCtrl, 'C', 125},            {kCtrl, 'V', 127},
    {kCtrl, 'D', 135},            {kShift, VK_DELETE, 123},     {kShift, VK_INSERT, 125},
    {kCtrl, VK_DELETE, 355},      {kCtrl, VK_INSERT, 353},      {kCtrl, 'Y', 401},
    {kCtrl, VK_F12, 617},         {kCtrl, '1', 465},            {kCtrl, VK_F1, 635},
    {kCtrlShift, 'Q', 2453},      {kCtrlShift, 'P', 2457},      {kCtrlShift, 'R', 2455},
    {kCtrlShift, 'C', 657},
};
// clang-format on

void AddTable(HINSTANCE module, const char* name, std::span<const ACCEL> table) {
  // The resource type is a number carried in a pointer, hence the macro. The data is the array
  // just as it lies in memory, without a terminator, so its size alone tells how many entries
  // there are. The arrays are static, so the bytes stay valid for the life of the program.
  Platform::AddResource(module, name, MAKEINTRESOURCEA(RT_ACCELERATOR),
                        {reinterpret_cast<const char*>(table.data()), table.size_bytes()});
}

}  // namespace

// The first two names come from the header because VXLoadAccelerators uses them as well; a name
// changed on one side only would leave its handle without a table.
void AddAcceleratorTables(HINSTANCE module) {
  AddTable(module, kMainAcceleratorsName, kMain);
  AddTable(module, kModalAcceleratorsName, kModal);
  AddTable(module, "ULMARACCEL", kUlmar);
  AddTable(module, "ULMARMODALACCEL", kUlmarModal);
}
