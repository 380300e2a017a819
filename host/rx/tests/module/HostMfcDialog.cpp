// HOSTMFC: the test module's MFC dialog, with the controls a person would try: a digits-only
// edit, a real number field, a 3-state check, a sorted combo box, a disabled button.
#include "ed/Transcript.h"
#include "mfc/afxwin.h"

namespace {

constexpr int kDialog = 3300, kCount = 3301, kFactor = 3302, kMode = 3303, kSide = 3304,
              kLocked = 3305;

kvwin::DialogItem item(const wchar_t* cls, const wchar_t* text, int id, DWORD style, int y) {
  kvwin::DialogItem i;
  i.className = cls;
  i.text = text;
  i.id = id;
  i.style = style | WS_VISIBLE;
  i.x = 8, i.y = y, i.cx = 120, i.cy = 14;
  return i;
}

kvwin::ResourceTable resources() {
  kvwin::ResourceTable t;
  kvwin::DialogTemplate d;
  d.id = kDialog;
  d.caption = L"Teste MFC";
  d.cx = 140, d.cy = 150;
  d.items = {item(L"Edit", L"", kCount, ES_NUMBER, 8),
             item(L"Edit", L"", kFactor, 0, 26),
             item(L"Button", L"&Modo", kMode, BS_AUTO3STATE, 44),
             item(L"ComboBox", L"", kSide, CBS_DROPDOWNLIST | CBS_SORT, 62),
             item(L"Button", L"Bloqueado", kLocked, BS_PUSHBUTTON | WS_DISABLED, 80),
             item(L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON, 110),
             item(L"Button", L"Cancelar", IDCANCEL, BS_PUSHBUTTON, 128)};
  t.dialogs.push_back(d);
  return t;
}

const bool registered = (kvwin::registerModuleResources(&registered, &resources), true);

class HostMfcDialog : public CDialog {
 public:
  HostMfcDialog() : CDialog(kDialog) {}
  int count = 3;
  double factor = 1.0;
  int mode = 0;
  CComboBox side;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kSide, side);
    DDX_Text(dx, kCount, count);
    DDV_MinMaxInt(dx, count, 1, 100);
    DDX_Text(dx, kFactor, factor);
    DDX_Check(dx, kMode, mode);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const wchar_t* s : {L"SIM", L"NÃO", L"AMBOS"}) side.AddString(s);
    return TRUE;
  }
  CString sideText;
  void OnOK() override {
    if (side.GetCurSel() >= 0) side.GetLBText(side.GetCurSel(), sideText);
    CDialog::OnOK();
  }
};

}  // namespace

void hostMfc() {
  HostMfcDialog d;
  INT_PTR r = d.DoModal();
  if (r == IDOK)
    acutPrintf(L"\nHOSTMFC: count %d factor %g mode %d side \"%s\"\n", d.count, d.factor, d.mode,
               static_cast<const wchar_t*>(d.sideText));
  else
    acutPrintf(L"\nHOSTMFC cancelled (%d).\n", static_cast<int>(r));
}
