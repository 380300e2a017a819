// The plug-in's resources, as its resource script compiles for the host: the splash dialog
// (template 101) and its picture (bitmap 102).
#include "mfc/afxwin.h"
#include "win/Resources.h"

namespace {

constexpr int IDD_KVLOADING = 101;
constexpr int IDB_SPLASH = 102;
constexpr int IDC_PROGRESS = 1004;
constexpr DWORD kDsCenter = 0x0800;  // centred on its parent

kvwin::ResourceTable recursos() {
  kvwin::ResourceTable t;
  kvwin::DialogTemplate d;
  d.id = IDD_KVLOADING;
  d.style = WS_POPUP | kDsCenter;
  d.cx = 240, d.cy = 183;
  d.font = L"MS Sans Serif";
  d.fontSize = 8;
  kvwin::DialogItem picture;
  picture.className = L"Static";
  picture.text = L"#102";
  picture.id = -1;
  picture.style = SS_BITMAP | WS_VISIBLE;
  picture.cx = 240, picture.cy = 183;
  kvwin::DialogItem barra;
  barra.className = L"msctls_progress32";
  barra.id = IDC_PROGRESS;
  barra.style = WS_BORDER | WS_VISIBLE;
  barra.x = 14, barra.y = 166, barra.cx = 211, barra.cy = 8;
  d.items = {picture, barra};
  t.dialogs.push_back(d);
  kvwin::FileResource splash;
  splash.type = L"BITMAP";
  splash.id = IDB_SPLASH;
  splash.width = 360, splash.height = 297, splash.bitsPerPixel = 24;
  t.files.push_back(splash);
  return t;
}

const bool g_recursos = (kvwin::registerModuleResources(&g_recursos, &recursos), true);

}  // namespace
