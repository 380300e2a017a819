#pragma once
// The DCL dialog functions. A file is read with ads_load_dialog (real DCL: prototypes, "name;"
// references, @include, comments, escapes), a dialog of it made with ads_new_dialog and run
// with ads_start_dialog, which plays the scripted user's {dialog ...} actions (ed/DialogStack.h)
// until ads_done_dialog. Every call on a key the dialog lacks answers RTERROR and changes
// nothing; a handle that is no longer open answers RTERROR.
//
// Layout is in fixed character cells: a cell is 8 pixels wide and 16 high, so
// ads_dimensions_tile answers width * 8 and height * 16 of the tile's cells (an image's
// width and height attributes are cells too) on every machine.
#include "core/core.h"
#include "core/Export.h"

#define KVDCL_API KV_DLL_EXPORT

typedef void* ads_hdlg;
typedef void* ads_htile;

struct ads_callback_packet {
  ads_hdlg dialog;
  ads_htile tile;
  ACHAR* value;       // the tile's value (the text of an edit, "1" of a toggle, an index)
  void* client_data;  // as given to ads_client_data_tile
  int reason;         // CBR_SELECT, CBR_LOST_FOCUS, CBR_DRAG, CBR_DOUBLE_CLICK
  long x, y;          // an image button's point, in pixels of the tile
};
typedef void (*CLIENTFUNC)(ads_callback_packet* cpkt);
#define NULLCB ((CLIENTFUNC)0)

// Callback reasons.
constexpr int CBR_SELECT = 1;
constexpr int CBR_LOST_FOCUS = 2;
constexpr int CBR_DRAG = 3;
constexpr int CBR_DOUBLE_CLICK = 4;

// ads_done_dialog statuses the platform names; the Parts' own (2 and up) pass through.
constexpr int DLGCANCEL = 0;
constexpr int DLGOK = 1;
constexpr int DLGSTATUS = 2;
constexpr int DLGALLDONE = -1;

// ads_mode_tile modes.
constexpr int MODE_ENABLE = 0;
constexpr int MODE_DISABLE = 1;
constexpr int MODE_SETFOCUS = 2;
constexpr int MODE_SETSEL = 3;
constexpr int MODE_FLIP = 4;

// ads_start_list operations.
constexpr int LIST_CHANGE = 1;
constexpr int LIST_APPEND = 2;
constexpr int LIST_NEW = 3;

// Image colours besides 0-255: backgrounds and foreground of the dialog.
constexpr int BGLCOLOR = -2;
constexpr int DBGLCOLOR = -15;
constexpr int DFGLCOLOR = -16;
constexpr int LINELCOLOR = -18;

// Files: the path, or a bare name found as findfile finds it; a ".dcl" is added when the
// name has no suffix. RTERROR with the reason in the transcript ("FILE, line N: ...").
KVDCL_API int ads_load_dialog(const ACHAR* dclfile, int* dcl_id);
// RTERROR for an unknown id or when a dialog of the file is running. Dialogs made and never
// started are released with it.
KVDCL_API int ads_unload_dialog(int dcl_id);

// RTERROR and a null handle for an unknown name or file. def_callback runs for a tile with
// no action of its own (NULLCB: none).
KVDCL_API int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback,
                             ads_hdlg* hdlg);
KVDCL_API int ads_new_positioned_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback,
                                        int x, int y, ads_hdlg* hdlg);
// Plays the dialog; *status gets the status of ads_done_dialog (0 when cancelled). The
// handle is released when it returns.
KVDCL_API int ads_start_dialog(ads_hdlg hdlg, int* status);
KVDCL_API int ads_done_dialog(ads_hdlg hdlg, int status);
// Ends every open dialog with DLGALLDONE and releases those never started.
KVDCL_API int ads_term_dialog();

KVDCL_API int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc);
KVDCL_API int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata);
KVDCL_API int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value);
// Copies at most maxlen - 1 characters and a NUL; "" and RTERROR for a missing key.
KVDCL_API int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen);
// An attribute as written in the DCL (strings without their quotes); likewise bounded.
KVDCL_API int ads_get_attr(ads_hdlg hdlg, const ACHAR* key, const ACHAR* attr, ACHAR* value,
                           int maxlen);
// The same through a callback's tile handle.
KVDCL_API int ads_get_attr_string(ads_htile tile, const ACHAR* attr, ACHAR* value, int maxlen);
KVDCL_API int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, int mode);

// Lists: one open at a time, on a list_box or popup_list. index is the entry changed by
// LIST_CHANGE.
KVDCL_API int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index);
KVDCL_API int ads_add_list(const ACHAR* item);
KVDCL_API int ads_end_list();

// Images: one open at a time, on an image or image_button. Calls are recorded as given
// (outside the tile and negative sizes too) and clipped to the tile when drawn.
KVDCL_API int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy);
KVDCL_API int ads_start_image(ads_hdlg hdlg, const ACHAR* key);
KVDCL_API int ads_fill_image(int x1, int y1, int width, int height, int color);
KVDCL_API int ads_vector_image(int x1, int y1, int x2, int y2, int color);
// A slide file (.sld) or "lib(name)" of a slide library.
KVDCL_API int ads_slide_image(int x1, int y1, int width, int height, const ACHAR* slnam);
KVDCL_API int ads_end_image();
