#pragma once
// DCL read into tiles, and the state of open dialogs for tests and the player.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dcl/AdsDcl.h"

namespace kvdcl {

struct Tile {
  std::wstring kind;                           // the base kind: button, row, edit_box ...
  std::map<std::wstring, std::wstring> attrs;  // as written; strings without quotes
  std::vector<Tile> children;
  int line = 0;  // where it was written
  std::wstring attr(const std::wstring& name, const std::wstring& otherwise = L"") const {
    auto it = attrs.find(name);
    return it == attrs.end() ? otherwise : it->second;
  }
  bool flag(const std::wstring& name) const { return attr(name) == L"true"; }
};

// The dialogs of one file with every prototype and reference resolved. Keys are
// case-sensitive; dialog names too.
struct DclFile {
  std::wstring path;
  std::map<std::wstring, Tile> dialogs;
};

// Reads a file (with its includes, relative to its folder, and the host's base definitions).
// False with "FILE, line N: ..." in error.
KVDCL_API bool readDclFile(const std::wstring& path, DclFile& file, std::wstring& error);
// The same from text; name stands for the file in messages and includes are found beside it.
KVDCL_API bool readDclText(const std::wstring& name, const std::wstring& text, DclFile& file,
                           std::wstring& error);

// One recorded image call.
struct ImageCall {
  enum Kind { Fill, Vector, Slide } kind = Fill;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // fill and slide: x2, y2 are width and height
  int color = 0;
  std::wstring slide;
};

// What tests read of an open dialog's tile (false for a stale handle or missing key).
struct TileState {
  std::wstring kind;
  std::wstring value;
  int mode = MODE_ENABLE;  // the last mode set: enable, disable, focus ...
  bool disabled = false;
  std::vector<std::wstring> list;
  std::vector<ImageCall> image;
  void* clientData = nullptr;
};
KVDCL_API bool tileState(ads_hdlg hdlg, const std::wstring& key, TileState& state);
// Dialogs made with ads_new_dialog and not started yet (each an unload releases).
KVDCL_API int dialogsNeverStarted();
// Loaded files (for tests of unloading).
KVDCL_API int loadedDclFiles();

// The fields of a list entry as a list tile shows them: each tab moves on to the next of the
// tile's tab stops (its "tabs" attribute, in character cells), past the last one to the next
// multiple of 8 cells. The column where each field starts, in order.
struct TabField {
  int column = 0;
  std::wstring text;
};
KVDCL_API std::vector<TabField> tabFields(const std::wstring& entry, const std::wstring& tabs);

}  // namespace kvdcl
