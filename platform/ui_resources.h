// Resources as data: the dialog templates, menus, strings and icons that the
// user-interface layer builds windows from.
//
// A program describes its windows in plain tables of these types and hands
// the whole ResourceTable to the layer, which looks a resource up by its id.
// Positions and sizes of controls are in dialog units: a quarter of the
// dialog font's average character width across, an eighth of its height
// down, so a template keeps its proportions whatever font it ends up in.
// Every caption is code page 932 text; the layer converts it for the screen.
#pragma once
#include <cstddef>
#include <cstdint>

// The id of a control that nobody addresses (labels, rules, icons).
constexpr int32_t kNoControlId = -1;

enum class ControlKind : uint8_t {
  PushButton,
  DefaultPushButton,  // pressed by Enter in a modal dialog
  StaticText,
  StaticIcon,         // shows iconId, or an icon set later
  EtchedLine,         // a horizontal rule drawn as an engraved line
  StaticFrame,        // a rectangle with the frame of its style (a rule when flat)
  Edit,
  CheckBox,           // automatic: a click flips its mark, then sends its command
  GroupBox,           // a frame with a caption in its top edge around other controls
};

// Control styles, combined with |.
constexpr uint32_t kControlDisabled = 1u << 0;
constexpr uint32_t kControlSunken = 1u << 1;           // a sunken edge around it
constexpr uint32_t kControlMultiLine = 1u << 2;        // edit: wrapped lines
constexpr uint32_t kControlReadOnly = 1u << 3;         // edit: the user can't type
constexpr uint32_t kControlCentred = 1u << 4;          // text: centred across
constexpr uint32_t kControlVerticalCentre = 1u << 5;   // text: one line, centred down
// Lies over the controls around it, whatever their order: a check box in
// the top edge of a group box, standing in for the box's caption.
constexpr uint32_t kControlTransparent = 1u << 6;

struct ControlTemplate {
  int32_t id;
  ControlKind kind;
  const char* caption;  // code page 932; "" for none
  int16_t x, y, width, height;
  uint32_t style;
  int32_t iconId;       // StaticIcon: the icon resource shown, 0 for none
};

// Window styles, combined with |.
constexpr uint32_t kWindowCaption = 1u << 0;      // a title bar
constexpr uint32_t kWindowSystemMenu = 1u << 1;   // a system menu and a close box
constexpr uint32_t kWindowMinimizeBox = 1u << 2;
constexpr uint32_t kWindowModalFrame = 1u << 3;   // a fixed dialog frame
constexpr uint32_t kWindowAcceptFiles = 1u << 4;  // files may be dropped on it

struct DialogTemplate {
  int32_t id;
  const char* caption;   // code page 932
  int16_t width, height;  // of the client area below the menu bar
  const char* fontName;  // code page 932
  int32_t fontPoints;
  uint32_t style;
  int32_t menuId;        // 0: no menu bar
  const ControlTemplate* controls;
  int32_t controlCount;
};

// A menu bar is one list: each Popup entry opens a new menu of the bar, and
// the entries after it, up to the next Popup, are that menu's items.
enum class MenuEntry : uint8_t { Popup, Item, Separator };

struct MenuItemTemplate {
  MenuEntry entry;
  int32_t id;           // Item: the command it sends
  const char* caption;  // code page 932
};

struct MenuTemplate {
  int32_t id;
  const MenuItemTemplate* items;
  int32_t itemCount;
};

struct StringResource {
  int32_t id;
  const char* text;  // code page 932
};

struct IconResource {
  int32_t id;
  const unsigned char* png;  // the picture as a PNG file's bytes
  size_t pngSize;
};

struct ResourceTable {
  const DialogTemplate* const* dialogs;
  int32_t dialogCount;
  const MenuTemplate* const* menus;
  int32_t menuCount;
  const StringResource* strings;
  int32_t stringCount;
  const IconResource* icons;
  int32_t iconCount;
};

// Lookups by id; null when the table has no such resource.
const DialogTemplate* findDialog(const ResourceTable& resources, int32_t id);
const MenuTemplate* findMenu(const ResourceTable& resources, int32_t id);
const IconResource* findIcon(const ResourceTable& resources, int32_t id);

// Copies string id into buffer, cut to size - 1 bytes; returns the number
// of bytes copied, 0 when there is no such string.
int32_t loadString(const ResourceTable& resources, int32_t id, char* buffer, int32_t size);
