/*
 * Answers the Win32 resource, menu and picture calls from tables held in memory, one per module. A
 * module's table has to be registered through registerModuleResources before lookups for that
 * module can find something; tableOf then leads each call to it. Resource handles are plain
 * addresses of table entries, so they live only as long as the module's table does. Menus are
 * separate copies kept in state(), and a menu handle counts only while it is listed in liveMenus.
 * Loaded bitmaps and icons are small markers that point back to their table entry, from which
 * picturePixels decodes the image.
 */
#include "win/Resources.h"
#include "win/ResourcePictures.h"

#include "win/Gdi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cwchar>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "win/Codepage.h"

namespace {

struct Module {
  HINSTANCE handle;
  kvwin::ResourceTable table;
};

// The two vectors run in parallel: index k in one belongs to index k in the other, so code that
// adds or clears items must do the same to both.
struct Menu {
  std::vector<kvwin::MenuEntry> items;
  std::vector<HMENU> popups;  // per item: the submenu's handle, or null
};

struct ResourceState {
  // Held by pointer so that a Module stays where it is when this vector grows: the handles given
  // out are addresses inside its table.
  std::vector<std::unique_ptr<Module>> modules;
  std::deque<Menu> menus;  // handles are addresses: a deque keeps them put
  // The menus that are not destroyed yet. DestroyMenu takes a menu out of this list but leaves it
  // in the deque, so its address is not used again and an old handle cannot match a newer menu.
  std::vector<Menu*> liveMenus;
  std::map<HWND, HMENU> bars;
  kvwin::PopupMenuAnswer popupAnswer;
};

// Built on the first call, so it is ready even when a static initialiser of another file registers
// a table.
ResourceState& state() {
  static ResourceState s;
  return s;
}

// Only resources handed out as handles: a loaded bitmap or icon stands for its entry.
struct Picture {
  // Not owned: it points into a module's table and is good only until that module is registered
  // again.
  const kvwin::FileResource* file;
};

Module* moduleEntry(HINSTANCE instance) {
  for (auto& m : state().modules)
    if (m->handle == instance) return m.get();
  return nullptr;
}

const kvwin::ResourceTable* tableOf(HINSTANCE instance) {
  // Null stands for the main program, which has to have registered a table like other modules;
  // without one the result is null.
  if (!instance) instance = kvwin::moduleOf(nullptr);
  Module* m = moduleEntry(instance);
  return m ? &m->table : nullptr;
}

// A name is either a small integer stored in the pointer or real text. For MAKEINTRESOURCEW(101)
// idOf gives 101 and nameOf gives empty text; for L"MAIN" they give 0 and L"MAIN". The lookups
// take both values and use the name whenever it is not empty.
int idOf(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}
std::wstring nameOf(LPCWSTR name) { return name && !IS_INTRESOURCE(name) ? name : L""; }

bool sameName(const std::wstring& a, const std::wstring& b) {
  // Empty text matches nothing, not even other empty text, so entries without a name are reachable
  // by id alone.
  return !a.empty() && kvwin::toUpper(a) == kvwin::toUpper(b);
}

Menu* menuOf(HMENU h) {
  auto& s = state();
  Menu* m = reinterpret_cast<Menu*>(h);
  // The handle is compared as an address and not followed until it is found, so a null, destroyed
  // or foreign handle gives null here.
  return std::find(s.liveMenus.begin(), s.liveMenus.end(), m) != s.liveMenus.end() ? m : nullptr;
}

HMENU newMenu(const std::vector<kvwin::MenuEntry>& items) {
  auto& s = state();
  s.menus.emplace_back();
  // This pointer is used again after the recursive calls below have added more menus. A deque
  // keeps it valid; a vector could move the menu away.
  Menu* m = &s.menus.back();
  s.liveMenus.push_back(m);
  for (const auto& e : items) {
    m->items.push_back(e);
    // The children get a Menu of their own through popups, so the copy kept in the item is dropped
    // to leave one place to change.
    m->items.back().items.clear();
    // A popup entry without children still gets a handle, to an empty menu; null means a plain
    // item.
    m->popups.push_back((e.flags & MF_POPUP) ? newMenu(e.items) : nullptr);
  }
  return reinterpret_cast<HMENU>(m);
}

// The item of a menu or its submenus: by command id or by position.
kvwin::MenuEntry* menuItem(HMENU h, UINT item, UINT flags, HMENU* owner = nullptr) {
  Menu* m = menuOf(h);
  if (!m) return nullptr;
  // Positions count within this one menu and do not reach into submenus.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = h;
    return &m->items[item];
  }
  for (std::size_t k = 0; k < m->items.size(); ++k) {
    // Search by command goes depth first and the first match wins. A popup item is entered but not
    // compared itself, so its own id cannot be found this way. The owner is the submenu that holds
    // the item directly, not the menu where the search began.
    if (m->popups[k]) {
      if (auto* e = menuItem(m->popups[k], item, flags, owner)) return e;
    } else if (!(m->items[k].flags & MF_SEPARATOR) && m->items[k].id == static_cast<int>(item)) {
      if (owner) *owner = h;
      return &m->items[k];
    }
  }
  return nullptr;
}

}  // namespace

namespace kvwin {

// An entry that has a name is found only by that name, even if its id would fit as well. With
// duplicates the first in the table wins. The menu and file lookups follow the same rule.
const DialogTemplate* ResourceTable::dialog(int id, const std::wstring& name) const {
  for (const auto& d : dialogs)
    if ((name.empty() && d.name.empty() && d.id == id) || sameName(name, d.name)) return &d;
  return nullptr;
}

const MenuTemplate* ResourceTable::menu(int id, const std::wstring& name) const {
  for (const auto& m : menus)
    if ((name.empty() && m.name.empty() && m.id == id) || sameName(name, m.name)) return &m;
  return nullptr;
}

const FileResource* ResourceTable::file(const std::wstring& type, int id,
                                        const std::wstring& name) const {
  for (const auto& f : files)
    if (kvwin::toUpper(f.type) == kvwin::toUpper(type) &&
        ((name.empty() && f.name.empty() && f.id == id) || sameName(name, f.name)))
      return &f;
  return nullptr;
}

// The anchor is an address inside the module, used to find out which module is meant. The old
// table is freed before the new one is added, so resource handles and pictures taken from it must
// not be used afterwards.
void registerModuleResources(const void* anchor, ResourceTable (*build)()) {
  HINSTANCE h = moduleOf(anchor);
  auto& s = state();
  // A module loaded again after an unload gets its (possibly new) table once more.
  std::erase_if(s.modules, [h](const auto& m) { return m->handle == h; });
  s.modules.push_back(std::make_unique<Module>(Module{h, build()}));
}

// Finds the loaded file that contains the address and takes its dlopen handle; RTLD_NOLOAD keeps
// this from loading something new. An address that leads to no handle, null included, gives the
// main program's handle. dlopen returns the same handle for the same loaded object, which is why
// handles can be compared in moduleEntry.
HINSTANCE moduleOf(const void* address) {
  Dl_info info{};
  void* handle = nullptr;
  if (address && dladdr(address, &info) && info.dli_fname) {
    handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only looked up: the count stays as it was
  }
  if (!handle) {
    handle = dlopen(nullptr, RTLD_LAZY);
    if (handle) dlclose(handle);
  }
  return reinterpret_cast<HINSTANCE>(handle);
}

const ResourceTable* moduleResources(HINSTANCE module) { return tableOf(module); }

std::vector<HINSTANCE> resourceModules() {
  std::vector<HINSTANCE> out;
  for (auto& m : state().modules) out.push_back(m->handle);
  return out;
}

namespace {
HINSTANCE& resourceHandle() {
  static HINSTANCE h = nullptr;
  return h;
}
}  // namespace
HINSTANCE currentResourceHandle() { return resourceHandle(); }
void setCurrentResourceHandle(HINSTANCE module) { resourceHandle() = module; }
// Gives out the variable itself, so an assignment through the reference has the same effect as
// setCurrentResourceHandle.
HINSTANCE& currentResourceHandleVariable() { return resourceHandle(); }

void setPopupMenuAnswer(PopupMenuAnswer answer) { state().popupAnswer = std::move(answer); }

}  // namespace kvwin

// The result is the address of the matching table entry, whose type depends on the resource type:
// a template, a file entry or a string. Callers must treat it accordingly.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const kvwin::ResourceTable* t = tableOf(module);
  if (!t || !name || !type) return nullptr;
  int id = idOf(name);
  std::wstring n = nameOf(name);
  const void* found = nullptr;
  if (type == RT_DIALOG)
    found = t->dialog(id, n);
  else if (type == RT_MENU)
    found = t->menu(id, n);
  else if (type == RT_BITMAP)
    found = t->file(L"BITMAP", id, n);
  else if (type == RT_ICON)
    found = t->file(L"ICON", id, n);
  else if (type == RT_STRING && id > 0) {
    // Strings come in bundles of sixteen: bundle n holds ids (n - 1) * 16 to n * 16 - 1.
    auto it = t->strings.lower_bound((id - 1) * 16);
    // A bundle has no entry of its own, so its first existing string stands for it. Bundle 2
    // covers ids 16 to 31: if the lowest id from 16 upwards is 20 it is found, if it is 40 the
    // bundle counts as missing.
    if (it != t->strings.end() && it->first < id * 16) found = &it->second;
  } else if (!IS_INTRESOURCE(type))
    found = t->file(type, id, n);
  return reinterpret_cast<HRSRC>(const_cast<void*>(found));
}

BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback, LONG_PTR param) {
  const kvwin::ResourceTable* t = tableOf(module);
  if (!t || !type || !callback) return FALSE;
  // Names are copied first: the callback may load resources of its own.
  std::vector<std::wstring> names;
  std::vector<int> ids;
  auto add = [&](int id, const std::wstring& name) {
    names.push_back(name);
    ids.push_back(id);
  };
  if (type == RT_DIALOG) {
    for (const auto& d : t->dialogs) add(d.id, d.name);
  } else if (type == RT_MENU) {
    for (const auto& m : t->menus) add(m.id, m.name);
  } else {
    // Integer types other than the four named here, RT_STRING among them, give an empty kind,
    // which matches no file and so ends in FALSE.
    const std::wstring kind = type == RT_BITMAP      ? L"BITMAP"
                              : type == RT_ICON      ? L"ICON"
                              : IS_INTRESOURCE(type) ? L""
                                                     : kvwin::toUpper(type);
    for (const auto& f : t->files)
      if (!kind.empty() && kvwin::toUpper(f.type) == kind) add(f.id, f.name);
  }
  if (names.empty()) return FALSE;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An entry without a name is passed as its integer id. A text name points into the local copy,
    // so the callback has to copy it if it needs it after the enumeration.
    LPWSTR name = names[i].empty() ? MAKEINTRESOURCEW(ids[i]) : names[i].data();
    // A callback that returns zero stops the enumeration, and the caller sees FALSE just as when
    // there was nothing to list.
    if (!callback(module, type, name, param)) return FALSE;
  }
  return TRUE;
}

// Nothing to load: the entry is in memory already, and its address goes on to LockResource.
HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

// The bytes of a file resource; other resources are their table entries.
LPVOID LockResource(HGLOBAL data) {
  if (!data) return nullptr;
  // The handle does not say which module it came from, so the files of all registered modules are
  // searched for its address.
  for (const auto& m : state().modules)
    for (const auto& f : m->table.files)
      if (&f == data) return const_cast<char*>(f.bytes.data());
  return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  const kvwin::ResourceTable* t = tableOf(module);
  if (!t || !resource) return 0;
  // Only file resources have a size here; a dialog, menu or string handle, or a file of another
  // module, gives 0.
  for (const auto& f : t->files)
    if (reinterpret_cast<const void*>(&f) == resource) return static_cast<DWORD>(f.bytes.size());
  return 0;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
  const kvwin::ResourceTable* t = tableOf(instance);
  if (!buffer || size <= 0) return 0;
  // Emptied before the lookup, so that a missing string or module leaves valid empty text.
  buffer[0] = 0;
  if (!t) return 0;
  auto it = t->strings.find(static_cast<int>(id));
  if (it == t->strings.end()) return 0;
  // The size includes the closing null: with size 4, "Hello" becomes "Hel" and the result is 3.
  int n = std::min<int>(static_cast<int>(it->second.size()), size - 1);
  std::wmemcpy(buffer, it->second.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

namespace {
// The addresses of the elements are the handles, hence a deque that only grows at its end.
// DeleteObject and DestroyIcon do not remove entries from it.
std::deque<Picture>& pictures() {
  static std::deque<Picture> p;
  return p;
}
void* loadPicture(HINSTANCE instance, LPCWSTR name, const wchar_t* type) {
  const kvwin::ResourceTable* t = tableOf(instance);
  if (!t || !name) return nullptr;
  const kvwin::FileResource* f = t->file(type, idOf(name), nameOf(name));
  if (!f) return nullptr;
  // Each load makes a new handle, also when the same resource is loaded twice.
  pictures().push_back(Picture{f});
  return &pictures().back();
}
}  // namespace

namespace {
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Reads a little-endian number from its highest byte down: the bytes 10 27 (hex) give 0x2710,
  // which is 10000. The cast stops bytes from 0x80 up from being sign-extended. The caller checks
  // that the bytes exist.
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
  return v;
}

// A device-independent bitmap at dib (its header, palette and pixels); pixels starts its bits
// (0: right after the palette). An icon's height counts its mask too, which follows the bits.
bool decodeDib(const std::string& b, std::size_t dib, std::size_t pixels, bool icon, int& width,
               int& height, std::vector<COLORREF>& out) {
  if (dib + 40 > b.size()) return false;
  const std::uint32_t header = le(b, dib, 4);
  const int w = static_cast<int>(le(b, dib + 4, 4));
  // The height is signed: a negative one means that the rows are stored from the top down.
  int h = static_cast<int>(static_cast<std::int32_t>(le(b, dib + 8, 4)));
  const int bpp = static_cast<int>(le(b, dib + 14, 2));
  const std::uint32_t compression = le(b, dib + 16, 4), used = le(b, dib + 32, 4);
  const bool topDown = h < 0;
  h = topDown ? -h : h;
  if (icon) h /= 2;
  if (w <= 0 || h <= 0 || (compression != 0 && compression != 3)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  // Up to 8 bits a pixel is an index into a palette. A stored count of 0 means the full palette,
  // so 16 colours at 4 bits.
  const std::size_t colours = bpp <= 8 ? (used ? used : 1u << bpp) : 0;
  // With compression 3 and a plain 40-byte header, three 4-byte colour masks sit between the
  // header and what follows; they are skipped, not applied.
  const std::size_t palette = dib + header + (compression == 3 && header == 40 ? 12 : 0);
  if (pixels == 0) pixels = palette + colours * 4;
  // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units, so
  // 32 bytes. The mask has one bit a pixel and the same padding, so 33 pixels take 8 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
  const std::size_t mask = pixels + stride * h;
  // The loops below index the bits and the mask without checking again, so this test has to come
  // before them.
  if (mask > b.size() || (icon && mask + maskStride * h > b.size())) return false;
  auto rgb = [&](std::size_t at) {
    // Colours are stored as blue, green, red.
    return RGB(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
               static_cast<unsigned char>(b[at]));
  };
  // A 32-bit icon whose alpha bytes are all zero would come out fully transparent, so alpha is
  // used only if at least one byte is set; otherwise the mask decides.
  bool alpha = false;
  if (bpp == 32)
    for (std::size_t at = pixels + 3; at < mask && !alpha; at += 4) alpha = b[at] != 0;
  out.assign(static_cast<std::size_t>(w) * h, CLR_INVALID);
  for (int y = 0; y < h; ++y) {
    // The output runs from the top down, so for a bottom-up image output row 0 reads the last
    // stored row, h - 1.
    const std::size_t row = static_cast<std::size_t>(topDown ? y : h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::size_t at = pixels + row * stride;
      COLORREF c = 0;
      if (bpp <= 8) {
        const unsigned byte = static_cast<unsigned char>(b[at + (x * bpp) / 8]);
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts at bit
        // 12: byte 1, shifted by 8 - 4 - 4 = 0, so its low half.
        const unsigned index = (byte >> (8 - bpp - (x * bpp) % 8)) & ((1u << bpp) - 1);
        // A palette may hold fewer colours than the bits can express. An index beyond it fails the
        // whole image, and out may then be partly filled while width and height are untouched.
        if (index >= colours || palette + index * 4 + 3 > b.size()) return false;
        c = rgb(palette + index * 4);
      } else {
        c = rgb(at + static_cast<std::size_t>(x) * (bpp / 8));
      }
      // Transparent icon pixels are stored as CLR_INVALID: those with alpha below 128 or, without
      // usable alpha, those with a set mask bit. For x = 10 that is bit 5 of the row's second mask
      // byte.
      bool clear = false;
      if (icon && alpha)
        clear = static_cast<unsigned char>(b[at + static_cast<std::size_t>(x) * 4 + 3]) < 128;
      else if (icon)
        clear = (static_cast<unsigned char>(b[mask + row * maskStride + x / 8]) >> (7 - x % 8)) & 1;
      out[static_cast<std::size_t>(y) * w + x] = clear ? CLR_INVALID : c;
    }
  }
  width = w, height = h;
  return true;
}
}  // namespace

bool kvwin::picturePixels(HGDIOBJ picture, int& width, int& height, std::vector<COLORREF>& pixels) {
  for (const Picture& p : pictures()) {
    if (&p != picture) continue;
    const std::string& b = p.file->bytes;
    if (kvwin::toUpper(p.file->type) == L"ICON") {
      // The first image of the directory; one stored as PNG is not decoded here.
      if (b.size() < 22) return false;
      // An icon file starts with a 6-byte header and 16-byte directory entries. The first entry
      // ends at byte 22, and its last 4 bytes, from 18, say where the image starts.
      return decodeDib(b, le(b, 18, 4), 0, true, width, height, pixels);
    }
    if (b.size() < 14 || b[0] != 'B' || b[1] != 'M') return false;
    // The 14-byte file header comes before the bitmap header and holds the start of the pixels at
    // byte 10.
    return decodeDib(b, 14, le(b, 10, 4), false, width, height, pixels);
  }
  return false;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return reinterpret_cast<HBITMAP>(loadPicture(instance, name, L"BITMAP"));
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return reinterpret_cast<HICON>(loadPicture(instance, name, L"ICON"));
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  for (const Picture& p : pictures()) {
    if (&p != object) continue;
    // Without a buffer the caller learns how many bytes it has to provide.
    if (!buffer) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP b{};
    b.bmWidth = p.file->width;
    b.bmHeight = p.file->height;
    b.bmPlanes = 1;
    b.bmBitsPixel = static_cast<WORD>(p.file->bitsPerPixel);
    // Rows are rounded to 2 bytes here: 10 pixels of 24 bits give 30, while the stored rows in
    // decodeDib take 32.
    b.bmWidthBytes = ((p.file->width * p.file->bitsPerPixel + 15) / 16) * 2;
    *static_cast<BITMAP*>(buffer) = b;
    return sizeof(BITMAP);
  }
  if (const int n = kvwin::gdiFontObject(object, size, buffer)) return n;
  return kvwin::gdiBitmapObject(object, size, buffer);
}

BOOL DeleteObject(HGDIOBJ object) {
  const int made = kvwin::deleteGdiObject(object);
  // A negative answer leaves the decision to this function: a handle that is not null, such as a
  // loaded picture, then counts as deleted.
  if (made >= 0) return made;
  return object ? TRUE : FALSE;
}
BOOL DestroyIcon(HICON icon) { return icon ? TRUE : FALSE; }

HMENU CreateMenu() { return newMenu({}); }
HMENU CreatePopupMenu() { return newMenu({}); }

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  const kvwin::ResourceTable* t = tableOf(instance);
  if (!t || !name) return nullptr;
  const kvwin::MenuTemplate* m = t->menu(idOf(name), nameOf(name));
  // The caller gets its own copy, so checking or graying its items leaves the template as it was.
  return m ? newMenu(m->items) : nullptr;
}

BOOL DestroyMenu(HMENU menu) {
  Menu* m = menuOf(menu);
  if (!m) return FALSE;
  // Submenus go with their parent. One that was destroyed earlier fails the menuOf check in the
  // nested call and is passed over.
  for (HMENU p : m->popups)
    if (p) DestroyMenu(p);
  std::erase(state().liveMenus, m);
  m->items.clear();
  m->popups.clear();
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  Menu* m = menuOf(menu);
  if (!m) return FALSE;
  kvwin::MenuEntry e;
  e.flags = flags;
  e.text = text && !(flags & MF_SEPARATOR) ? text : L"";
  if (flags & MF_POPUP) {
    // A submenu has to be alive when it is attached, and this check comes before either vector is
    // changed. The handle is stored, not a copy, so the parent shows later changes and destroys
    // the submenu with itself.
    if (!menuOf(reinterpret_cast<HMENU>(idOrPopup))) return FALSE;
    m->popups.push_back(reinterpret_cast<HMENU>(idOrPopup));
  } else {
    e.id = static_cast<int>(idOrPopup);
    m->popups.push_back(nullptr);
  }
  m->items.push_back(e);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menuOf(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->popups.size())) return nullptr;
  return m->popups[static_cast<std::size_t>(position)];
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menuOf(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menuOf(menu);
  // A popup item has no command id and answers -1, the same as a bad position or menu.
  if (!m || position < 0 || position >= static_cast<int>(m->items.size()) ||
      m->popups[static_cast<std::size_t>(position)])
    return static_cast<UINT>(-1);
  return static_cast<UINT>(m->items[static_cast<std::size_t>(position)].id);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  kvwin::MenuEntry* e = menuItem(menu, item, flags);
  if (!e) return static_cast<DWORD>(-1);
  DWORD old = e->flags & MF_CHECKED;
  // Only the check bit changes. The flags also carry MF_BYPOSITION for the search, which must not
  // end up in the item.
  e->flags = (e->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  kvwin::MenuEntry* e = menuItem(menu, item, flags);
  if (!e) return -1;
  BOOL old = static_cast<BOOL>(e->flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together; passing neither enables the item, since MF_ENABLED is zero.
  e->flags = (e->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  kvwin::MenuEntry* e = menuItem(menu, item, flags);
  return e ? e->flags : static_cast<UINT>(-1);
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  kvwin::MenuEntry* e = menuItem(menu, item, flags);
  if (!e) return 0;
  // Without room for text the result is the full length, not counting the closing null.
  if (!buffer || size <= 0) return static_cast<int>(e->text.size());
  int n = std::min<int>(static_cast<int>(e->text.size()), size - 1);
  std::wmemcpy(buffer, e->text.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, LPCRECT) {
  if (!menuOf(menu)) return FALSE;
  auto& s = state();
  // No menu is shown: the function set by setPopupMenuAnswer picks the command id, and without one
  // nothing is chosen.
  int chosen = s.popupAnswer ? s.popupAnswer(menu) : 0;
  // Only an enabled command of this menu can be chosen.
  if (chosen) {
    kvwin::MenuEntry* e = menuItem(menu, static_cast<UINT>(chosen), MF_BYCOMMAND);
    if (!e || (e->flags & (MF_GRAYED | MF_DISABLED))) chosen = 0;
  }
  // With TPM_RETURNCMD the caller gets the id itself and no message is posted; otherwise the owner
  // gets WM_COMMAND and the result only says whether something was chosen.
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen && owner && !(flags & TPM_NONOTIFY))
    PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return chosen ? TRUE : FALSE;
}

BOOL SetMenu(HWND wnd, HMENU menu) {
  if (!IsWindow(wnd)) return FALSE;
  // Storing null takes the bar away, as GetMenu then returns null.
  state().bars[wnd] = menu;
  return TRUE;
}

HMENU GetMenu(HWND wnd) {
  auto& s = state();
  auto it = s.bars.find(wnd);
  // An entry may outlive its window, so the window is checked again here.
  return it != s.bars.end() && IsWindow(wnd) ? it->second : nullptr;
}
