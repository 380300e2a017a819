#pragma once
// Resources of a module: dialog templates, string tables, menus, bitmaps, icons and data
// files, by id or by name. A module's resource script is compiled when the module is built
// (kv_resources in CMake) into code that hands its table over when the module is loaded.
// Control ids and resource ids live apart: a control and a bitmap may share a number.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/Windows.h"

#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)

// Menu flags.
constexpr UINT MF_STRING = 0x0000, MF_ENABLED = 0x0000, MF_UNCHECKED = 0x0000,
               MF_BYCOMMAND = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008,
               MF_POPUP = 0x0010, MF_SEPARATOR = 0x0800, MF_BYPOSITION = 0x0400;
constexpr UINT TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_NONOTIFY = 0x0080,
               TPM_RETURNCMD = 0x0100;

namespace kvwin {

struct DialogItem {
  std::wstring statement;  // as the script wrote it: EDITTEXT, AUTO3STATE, CONTROL ...
  std::wstring className;  // the window class: Edit, Button, ComboBox, MFCGridCtrl ...
  std::wstring text;
  int id = 0;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  int id = 0;
  std::wstring name;  // for a template named rather than numbered
  std::wstring caption;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::wstring font;
  int fontSize = 0;
  int menu = 0;           // the menu bar the dialog is created with: by id,
  std::wstring menuName;  // or by name
  std::vector<DialogItem> items;
};

struct MenuEntry {
  std::wstring text;
  int id = 0;
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
  std::vector<MenuEntry> items;
};

struct MenuTemplate {
  int id = 0;
  std::wstring name;
  std::vector<MenuEntry> items;
};

// A bitmap, an icon or data taken from a file: its bytes, and for pictures their size.
struct FileResource {
  std::wstring type;  // BITMAP, ICON, or the script's own type name
  int id = 0;
  std::wstring name;
  int width = 0, height = 0, bitsPerPixel = 0;
  std::string bytes;
};

struct ResourceTable {
  std::map<int, std::wstring> strings;
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<FileResource> files;

  const DialogTemplate* dialog(int id, const std::wstring& name = L"") const;
  const MenuTemplate* menu(int id, const std::wstring& name = L"") const;
  const FileResource* file(const std::wstring& type, int id, const std::wstring& name = L"") const;
};

// Called by a module's compiled resources when it is loaded: anchor is an address inside the
// module, build makes its table.
KVWIN_API void registerModuleResources(const void* anchor, ResourceTable (*build)());
// The module holding an address (the program itself for its own code).
KVWIN_API HINSTANCE moduleOf(const void* address);
// Null when the module has no resources.
KVWIN_API const ResourceTable* moduleResources(HINSTANCE module);
// The modules with resources, in the order they were loaded.
KVWIN_API std::vector<HINSTANCE> resourceModules();

// The module whose resources are current (null: none set, look-ups go by the chain of
// extension modules). The document manager's push and pop and AfxSetResourceHandle set it.
KVWIN_API HINSTANCE currentResourceHandle();
KVWIN_API void setCurrentResourceHandle(HINSTANCE module);
// The variable itself, for the MFC module state whose field it is.
KVWIN_API HINSTANCE& currentResourceHandleVariable();

// The picture a popup menu's TrackPopupMenu answers with: the chosen command id, or 0. The
// editor's scripted user installs it; without one a popup menu is dismissed.
using PopupMenuAnswer = std::function<int(HMENU menu)>;
KVWIN_API void setPopupMenuAnswer(PopupMenuAnswer answer);

}  // namespace kvwin

// A resource by name or MAKEINTRESOURCE id, of a type (RT_* or a type name). A null module
// is the program's own.
KVWIN_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
KVWIN_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
KVWIN_API LPVOID LockResource(HGLOBAL data);
KVWIN_API DWORD SizeofResource(HMODULE module, HRSRC resource);
// Each resource of a type in script order, named by its name or MAKEINTRESOURCE id, until the
// callback answers FALSE; FALSE when the module has none of that type or the callback stopped.
using ENUMRESNAMEPROCW = BOOL (*)(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param);
KVWIN_API BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback,
                                  LONG_PTR param);
// The length copied (0 when the string is not in the table).
KVWIN_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// A bitmap of the module's resources (null when it has none of that name or id).
KVWIN_API HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
KVWIN_API HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// BITMAP of a loaded bitmap (or icon): its size; answers the bytes written.
KVWIN_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
KVWIN_API BOOL DeleteObject(HGDIOBJ object);
KVWIN_API BOOL DestroyIcon(HICON icon);

KVWIN_API HMENU CreateMenu();
KVWIN_API HMENU CreatePopupMenu();
KVWIN_API HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
KVWIN_API BOOL DestroyMenu(HMENU menu);
KVWIN_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
KVWIN_API HMENU GetSubMenu(HMENU menu, int position);
KVWIN_API int GetMenuItemCount(HMENU menu);
KVWIN_API UINT GetMenuItemID(HMENU menu, int position);
// The previous check state (MF_CHECKED or MF_UNCHECKED); -1 when there is no such item.
KVWIN_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
KVWIN_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags; -1 when there is no such item. Items of submenus are found by command.
KVWIN_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
KVWIN_API int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
// The choice comes from the popup-menu answer. With TPM_RETURNCMD it is answered, otherwise
// sent to the owner as WM_COMMAND (nothing chosen: 0, nothing sent).
KVWIN_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                              LPCRECT rect);
// A window's menu bar.
KVWIN_API BOOL SetMenu(HWND wnd, HMENU menu);
KVWIN_API HMENU GetMenu(HWND wnd);

#define FindResource FindResourceW
#define EnumResourceNames EnumResourceNamesW
#define LoadString LoadStringW
#define LoadBitmap LoadBitmapW
#define LoadIcon LoadIconW
#define LoadMenu LoadMenuW
#define AppendMenu AppendMenuW
#define GetMenuString GetMenuStringW
#define GetObject GetObjectW
