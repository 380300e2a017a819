#pragma once
// The common dialogs: file open/save and font, answered by the scripted user.
#include <string>
#include <vector>

#include "mfc/afxwin.h"

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4,
                OFN_NOCHANGEDIR = 0x8, OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000,
                OFN_EXPLORER = 0x80000;

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCWSTR lpstrFilter;
  DWORD nFilterIndex;  // from 1
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  LPCWSTR lpstrDefExt;
};
using OPENFILENAME = OPENFILENAMEW;

class KVMFC_API CFileDialog {
 public:
  // filter: "text|pattern|text|pattern||"; a text without its pattern is left out.
  explicit CFileDialog(BOOL openFileDialog, LPCWSTR defExt = nullptr, LPCWSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCWSTR filter = nullptr, CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;
  // IDOK with the file chosen, IDCANCEL when cancelled or unanswered.
  virtual INT_PTR DoModal();
  CString GetPathName() const { return path_; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  OPENFILENAMEW m_ofn{};

 private:
  bool open_;
  std::wstring defExt_, fileName_, filter_, title_;
  std::vector<std::pair<std::wstring, std::wstring>> filters_;  // text, patterns
  CString path_;
};

constexpr DWORD CF_SCREENFONTS = 0x1, CF_PRINTERFONTS = 0x2, CF_EFFECTS = 0x100,
                CF_INITTOLOGFONTSTRUCT = 0x40, CF_TTONLY = 0x40000;
// The font record (LOGFONTW) and weights come with the device contexts (win/Gdi.h).
// The common font dialog's controls: face, style and size combo boxes.
constexpr int kFontFaceId = 1136, kFontStyleId = 1137, kFontSizeId = 1138;

struct CHOOSEFONTW {
  DWORD lStructSize;
  HWND hwndOwner;
  LPLOGFONTW lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
};
using CHOOSEFONT = CHOOSEFONTW;

class CDC;

// A dialog of its own (template 1543) with face, style and size; the size must be a number.
class KVMFC_API CFontDialog : public CDialog {
 public:
  explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* printer = nullptr, CWnd* parent = nullptr);
  INT_PTR DoModal() override;
  CString GetFaceName() const { return m_lf.lfFaceName; }
  CString GetStyleName() const { return style_; }
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  LONG GetWeight() const { return m_lf.lfWeight; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }
  void GetCurrentFont(LPLOGFONTW font) const {
    if (font) *font = m_lf;
  }
  CHOOSEFONTW m_cf{};
  LOGFONTW m_lf{};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString style_;
};
