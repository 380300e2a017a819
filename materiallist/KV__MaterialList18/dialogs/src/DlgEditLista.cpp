/*
 * Shows a material list's table in an editable grid, working on copies of the layout and entries
 * taken when the dialog opens. Grid row r stands for table line r - 1, and column c for the c-th
 * layout item that is shown. A cell edit or a line removal goes into the working entries, and the
 * grid is then filled again from them. Marks belonging to removed lines are collected on the side
 * and erased from the drawing only after OK. The spreadsheet export reads the same working
 * entries, but walks them entry by entry so that assemblies get a header and their rows can be
 * multiplied.
 */
#include "KV__MaterialList18/dialogs/DlgEditLista.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/dialogs/resource.h"
#include "KvObjects18/utils/KvFormat.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "ed/Transcript.h"
#include "mfc/afxdlgs.h"
#include "win/Crt.h"
#include "xls/XlsWriter.h"

namespace {

// A null pointer has to become an empty string here, because building a std::wstring from null is
// undefined.
std::wstring text(const wchar_t* s) { return s ? s : L""; }

std::wstring number(double v) { return v > 0.0 ? FormatInString(v) : L""; }

// What the grid shows of a table line in a column of that code.
std::wstring gridText(Linha& row, int code, int gridRow) {
  switch (code) {
    case 1:
      return std::to_wstring(gridRow);
    case 2:
      return text(row.Item());
    case 3:
      return std::to_wstring(row.Quantidade());
    case 4:
      return text(row.Perfil());
    case 5:
      return text(row.Dimensoes());
    case 6:
      return text(row.Material());
    case 7:
      // Adding 0.5 before the truncating cast rounds to the nearest whole: 1499.6 becomes 1500.1
      // and shows as 1500.
      return row.Comprimento() > 0.0 ? FormatInString(static_cast<int>(row.Comprimento() + 0.5))
                                     : L"";
    case 8:
      return number(row.PesoUnitario());
    case 9:
      return number(row.PesoTotal());
    case 10:
      return number(row.AreaPintura());
    case 11:
      return text(row.Observacoes());
    default:
      return L"";
  }
}

// A text with the platform's codes for the signs (%%c, %%d, %%p, %%%) as the signs, as the
// drawn list shows it; the other codes (underline, overline) have no place in a cell.
std::wstring shownSigns(const wchar_t* s) {
  std::wstring out;
  for (; s && *s; ++s) {
    // s[2] is read only once s[0] and s[1] are known to be percent signs, so at worst it is the
    // terminator; a text that ends in two percent signs is copied as it stands.
    if (s[0] == L'%' && s[1] == L'%' && s[2] != 0) {
      const wchar_t code = s[2];
      const wchar_t sign = code == L'c' || code == L'C'   ? L'\u00D8'
                           : code == L'd' || code == L'D' ? L'\u00B0'
                           : code == L'p' || code == L'P' ? L'\u00B1'
                           : code == L'%'                 ? L'%'
                                                          : 0;
      // "%%c20" comes out as the diameter sign followed by 20, while "%%uAB" comes out as plain
      // AB.
      if (sign != 0 || code == L'u' || code == L'U' || code == L'o' || code == L'O') {
        if (sign != 0) out += sign;
        // Two characters are skipped here and the loop's own step takes the third.
        s += 2;
        continue;
      }
    }
    // A code that is not known keeps its characters: only the first percent sign is copied here,
    // and the scan goes on from the second.
    out += *s;
  }
  return out;
}

// A number as the drawn list shows it: whole numbers bare, others to two decimals; the cell
// holds that value and shows it with the same decimals.
struct Shown {
  double value;
  const wchar_t* format;
};
Shown shownNumber(double v) {
  double whole = 0.0;
  // The format is chosen before rounding: 7.0 is shown as 7 and 2.346 as 2.35, but 2.999 is shown
  // as 3.00 because it has a fraction.
  if (std::modf(v, &whole) == 0.0) return {v, L"0"};
  return {std::round(v * 100.0) / 100.0, L"0.00"};
}

// How long a number is in the cell's format.
std::size_t numberLength(const Shown& n) {
  wchar_t buf[32];
  const int len = std::wcscmp(n.format, L"0") == 0 ? swprintf(buf, 32, L"%.0f", n.value)
                                                   : swprintf(buf, 32, L"%.2f", n.value);
  // swprintf answers a negative number when the text does not fit the buffer; that counts as
  // length 0.
  return len > 0 ? static_cast<std::size_t>(len) : 0;
}

// One spreadsheet cell of a row, or of an assembly's header, as the drawn list has it: line
// lineNo, the row's count and weight for `mult` assemblies. Nothing for an empty text or a
// value the drawn list leaves blank. Answers the length of the text the cell shows.
std::size_t writeCell(XlsSheet& sheet, int r, int c, Linha& row, Conjunto* header, int code,
                      int lineNo, int mult) {
  auto put = [&](const wchar_t* s) -> std::size_t {
    if (!s || !*s) return 0;
    const std::wstring shown = shownSigns(s);
    sheet.SetText(r, c, shown.c_str());
    return shown.size();
  };
  auto num = [&](double v) -> std::size_t {
    // Written as a negated comparison so that a NaN is left blank too, along with zero and
    // negative values.
    if (!(v > 0.0)) return 0;
    const Shown n = shownNumber(v);
    sheet.SetNumber(r, c, n.value, n.format);
    return numberLength(n);
  };
  switch (code) {
    case 1:
      return num(lineNo);
    case 2:
      return put(row.Item());
    case 3:
      // A header shows its own piece count, and a row its quantity times mult: quantity 4 with
      // mult 3 is written as 12.
      return num(header ? header->NumPecas() : row.Quantidade() * mult);
    case 4:
      return put(row.Perfil());
    case 5:
      return put(header ? header->NomeConjunto() : row.Dimensoes());
    case 6:
      return put(row.Material());
    case 7:
      // An assembly's header has no length or unit weight of its own in the sheet, so both cells
      // stay blank.
      return header || row.Comprimento() <= 0 ? 0 : num(std::floor(row.Comprimento() + 0.5));
    case 8:
      return header ? 0 : num(row.PesoUnitario());
    case 9:
      return num(header ? header->PesoTotal() : row.PesoTotal() * mult);
    case 10:
      return num(header ? header->AreaPintura() : row.AreaPintura());
    case 11:
      return put(row.Observacoes());
    default:
      return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CEditGrid, CGridCtrl)
END_MESSAGE_MAP()

CEditGrid::~CEditGrid() = default;

// The base class goes first, because ApplyCellEdit takes the new text from the grid and not from
// the parameter.
void CEditGrid::OnEndEditCell(int row, int col, CString text) {
  CGridCtrl::OnEndEditCell(row, col, text);
  if (m_dono) m_dono->ApplyCellEdit();
}

BEGIN_MESSAGE_MAP(DlgEditLista, CDialog)
ON_BN_CLICKED(IDC_REMOVELINHA, OnRemoveLinha)
ON_BN_CLICKED(IDC_EXCEL, OnExcel)
END_MESSAGE_MAP()

DlgEditLista::DlgEditLista(CWnd* parent) : CDialog(IDD_EDITLISTA, parent) { m_grid.m_dono = this; }

DlgEditLista::~DlgEditLista() = default;

void DlgEditLista::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_GRID, m_grid);
}

// This is also the number of grid and sheet columns; shown() accepts indexes from 0 up to one
// less.
int DlgEditLista::numShown() const {
  int n = 0;
  for (const KvDescItem& d : m_config.m_itens) n += d.m_mostra ? 1 : 0;
  return n;
}

// The index counts down only on items that are shown, since the && skips the decrement for hidden
// ones. With items shown, hidden, shown, index 1 answers the third. Past the last one the answer
// is null. The pointer points into m_config.
const KvDescItem* DlgEditLista::shown(int index) const {
  for (const KvDescItem& d : m_config.m_itens)
    if (d.m_mostra && index-- == 0) return &d;
  return nullptr;
}

void DlgEditLista::writeTitles() {
  for (int c = 0; c < numShown(); ++c) m_grid.SetItemText(0, c, shown(c)->m_titulo);
}

BOOL DlgEditLista::OnInitDialog() {
  CDialog::OnInitDialog();
  AcDbEntity* ent = nullptr;
  // Returning TRUE after a failure still opens the dialog, with a grid that was given no rows or
  // columns.
  if (acdbOpenObject(ent, m_listaId, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir lista.");
    return TRUE;
  }
  KvMaterialList* lista = KvMaterialList::cast(ent);
  // The object opened but is of another class, so it is closed through ent; the cast left no list
  // pointer to close it with.
  if (!lista) {
    ent->close();
    acutPrintf(L"\nObjeto Não foi possível abrir lista.");
    return TRUE;
  }
  lista->Config(m_config);
  m_entries.Destroy();
  lista->Entries(m_entries);
  // The title row and the lines, at least 15, and ten empty rows to spare.
  const int lines = std::max(lista->NumLinhas() + 1, 15);
  lista->close();

  const KvDescItem& first = m_config.m_itens[0];
  m_grid.SetFixedRowCount(1);
  // The first column becomes a fixed heading only when it holds the line number (code 1), which is
  // not the user's to edit.
  m_grid.SetFixedColumnCount(first.m_mostra && first.m_tipo == 1 ? 1 : 0);
  m_grid.EnableSelection(FALSE);
  m_grid.SetColumnCount(numShown());
  // A list of 4 lines gives max(5, 15) + 10 = 25 rows.
  m_grid.SetRowCount(lines + 10);
  writeTitles();
  if (!m_listaId.isNull()) FillGrid();
  return TRUE;
}

void DlgEditLista::FillGrid() {
  m_grid.SetRedraw(FALSE);
  // Clearing starts at row 1 so that the titles in row 0 stay.
  m_grid.ClearCells(1, 0, m_grid.GetRowCount() - 1, m_grid.GetColumnCount() - 1);
  int r = 1;
  for (int i = 0; i < m_entries.NumLinhas(); ++i) {
    int entry = 0;
    // A line without an entry takes no grid row. MapCellToField and OnRemoveLinha take row r as
    // line r - 1, which agrees with this loop as long as no earlier line is skipped.
    if (m_entries.GetEntryOfLine(i, entry) != 0) continue;
    Linha row;
    if (m_entries.GetLineOfTable(i, row, 0) == 0)
      for (int c = 0; c < numShown(); ++c)
        m_grid.SetItemText(r, c, gridText(row, shown(c)->m_tipo, r).c_str());
    ++r;
  }
  m_grid.AutoSizeColumns();
  m_grid.SetRedraw(TRUE);
}

// Answers 1 when the cell belongs to a table line and a shown column, otherwise 0. The title row
// gives line -1, and the spare rows at the bottom fail because the entries have no such line.
int DlgEditLista::MapCellToField(int row, int col, int& line, int& code) {
  line = row - 1;
  code = 0;
  Linha probe;
  if (line < 0 || m_entries.GetLineOfTable(line, probe, 0) != 0) return 0;
  const KvDescItem* d = shown(col);
  if (col < 0 || !d) return 0;
  code = d->m_tipo;
  return 1;
}

int DlgEditLista::ApplyCellEdit() {
  // In the focus cell y is the row and x the column.
  const POINT focus = m_grid.GetFocusCell();
  // The whole text of the cell, however long.
  const CString cell = m_grid.GetItemText(focus.y, focus.x);
  int line = 0, code = 0;
  if (!MapCellToField(focus.y, focus.x, line, code)) return 0;
  Linha row;
  // The whole row is read first, so that the fields not being edited are written back with their
  // present values.
  m_entries.GetLineOfTable(line, row, 0);
  switch (code) {
    case 2:
      row.SetItem(cell);
      break;
    case 3:
      // Text that does not begin with a number converts to 0, here and in the _wtof cases, so an
      // emptied cell stores 0.
      row.SetQuantidade(_wtoi(cell));
      break;
    case 4:
      row.SetPerfil(cell);
      break;
    case 5:
      row.SetDimensoes(cell);
      break;
    case 6:
      row.SetMaterial(cell);
      break;
    case 7:
      row.SetComprimento(_wtof(cell));
      break;
    case 8:
      row.SetPesoUnitario(_wtof(cell));
      break;
    case 9:
      row.SetPesoTotal(_wtof(cell));
      break;
    case 10:
      row.SetAreaPintura(_wtof(cell));
      break;
    case 11:
      row.SetObservacoes(cell);
      break;
    default:
      break;
  }
  Conjunto conjunto;
  int pos = -1;
  // Kind 1 is an assembly's header line, and kind 2 a row inside an assembly, with pos as its
  // place there. Anything else is treated as a row that is an entry by itself.
  const int kind = m_entries.GetTypeOfLine(line, conjunto, &pos);
  if (kind == 1) {
    m_entries.UpdateLinhaAtConjunto(conjunto.NomeConjunto(), row, 0, 0);
  } else if (kind == 2) {
    if (m_entries.UpdateLinhaAtConjunto(conjunto.NomeConjunto(), row, pos, 1) != 0) {
      CString msg;
      msg.LoadString(IDS_MARCA_EXISTE_CONJUNTO);
      AfxMessageBox(msg, MB_OK);
    }
  } else {
    int entry = 0;
    if (m_entries.GetEntryOfLine(line, entry) == 0) m_entries.UpdateLinhaOnEntry(row, entry, 0);
  }
  // Filling again replaces the typed text by what the entries now hold, also after a refused
  // change.
  FillGrid();
  return 1;
}

// Takes the mark ids off a line: they are added to m_marcasRemovidas, and the stored row is
// replaced by an equal one that has no marks. The line itself stays, so the line numbers do not
// move.
void DlgEditLista::holdMarcas(int line) {
  Linha row;
  if (m_entries.GetLineOfTable(line, row, 0) != 0) return;
  const AcArray<AcDbSoftPointerId>& marcas = row.marcas();
  if (marcas.isEmpty()) return;
  for (int i = 0; i < marcas.length(); ++i) m_marcasRemovidas.append(marcas[i]);
  Linha bare(row.Item(), row.Quantidade(), row.Perfil(), row.Dimensoes(), row.Material(),
             row.Comprimento(), row.PesoUnitario(), row.PesoTotal(), row.AreaPintura(),
             row.Observacoes());
  // The bar type is not among the constructor's arguments and would be lost without this copy.
  bare.setTipoBarra(row.tipoBarra());
  Conjunto conjunto;
  int pos = -1;
  const int kind = m_entries.GetTypeOfLine(line, conjunto, &pos);
  int entry = 0;
  if (kind == 2)
    m_entries.UpdateLinhaAtConjunto(conjunto.NomeConjunto(), bare, pos, 0);
  else if (kind == 0 && m_entries.GetEntryOfLine(line, entry) == 0)
    m_entries.UpdateLinhaOnEntry(bare, entry, 0);
}

void DlgEditLista::OnRemoveLinha() {
  const int r = m_grid.GetFocusCell().y;
  int entry = 0;
  // Row 0 holds the titles and a negative row means no focus; a spare row fails because its line
  // has no entry.
  if (r <= 0 || m_entries.GetEntryOfLine(r - 1, entry) != 0) return;
  const int line = r - 1;
  // The marks leave the drawing only when the dialog ends with OK: the working copy drops
  // them first, so that its removal erases nothing.
  if (m_entries.GetTypeOfEntry(entry) == 0) {
    holdMarcas(line);
    m_entries.RemoveLinhaOnEntry(entry);
  } else {
    Conjunto conjunto;
    int pos = -1;
    if (m_entries.GetTypeOfLine(line, conjunto, &pos) == 2) {
      holdMarcas(line);
      m_entries.RemoveLinha(line);
    } else {
      for (int k = 1; k <= conjunto.NumLinhas(); ++k) holdMarcas(line + k);
      m_entries.RemoveConjunto(entry);
    }
  }
  writeTitles();
  FillGrid();
}

void DlgEditLista::OnOK() {
  CDialog::OnOK();
  for (int i = 0; i < m_marcasRemovidas.length(); ++i) {
    AcDbEntity* marca = nullptr;
    // A mark that cannot be opened is passed over; an id held twice was already erased the first
    // time round.
    if (acdbOpenObject(marca, m_marcasRemovidas[i], AcDb::kForWrite) != Acad::eOk) continue;
    marca->erase();
    marca->close();
  }
  m_marcasRemovidas.removeAll();
}

// Forgetting the held ids is enough to leave the marks in the drawing.
void DlgEditLista::OnCancel() {
  m_marcasRemovidas.removeAll();
  CDialog::OnCancel();
}

void DlgEditLista::OnExcel() {
  CFileDialog file(FALSE, L"xlsx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   L"Pasta de trabalho do Excel (*.xlsx)|*.xlsx||", this);
  if (file.DoModal() != IDOK) return;
  ExportTo(file.GetPathName());
}

bool DlgEditLista::ExportTo(const wchar_t* path) {
  XlsWorkbook book;
  XlsSheet& sheet = *book.AddSheet();
  // Starts from the title lengths and grows with each cell written; used below for columns that
  // have no width of their own.
  std::vector<std::size_t> longest(static_cast<std::size_t>(numShown()), 0);
  for (int c = 0; c < numShown(); ++c) {
    sheet.SetText(0, c, shown(c)->m_titulo);
    longest[c] = std::wcslen(shown(c)->m_titulo);
  }
  int r = 2;  // the second row stays empty
  // Numbered and multiplied as the drawn list numbers its lines and counts an assembly's rows.
  const int perAssembly = m_config.m_multiplicaConjunto;
  // The first data row is r = 2, so r - 1 numbers the lines from 1. Headers take a number as well.
  auto line = [&](Linha& row, Conjunto* header, int mult) {
    for (int c = 0; c < numShown(); ++c)
      longest[c] =
          std::max(longest[c], writeCell(sheet, r, c, row, header, shown(c)->m_tipo, r - 1, mult));
    ++r;
  };
  for (int i = 0; i < m_entries.NumEntries(); ++i) {
    if (m_entries.GetTypeOfEntry(i) == 0) {
      Linha row;
      if (m_entries.GetLinhaOnEntry(row, i) == 0) line(row, nullptr, 1);
      continue;
    }
    Conjunto conjunto;
    if (m_entries.GetConjuntoOnEntry(conjunto, i) != 0) continue;
    // The assembly is passed twice: as the row for the fields it shares with rows, and as the
    // header for its name, count, weight and area.
    line(conjunto, &conjunto, 1);
    for (int k = 0; k < conjunto.NumLinhas(); ++k) {
      Linha row;
      // With m_multiplicaConjunto set, a row of quantity 2 in an assembly of 5 is written as 10.
      // The max keeps an assembly count of 0 from blanking its rows.
      if (conjunto.GetLinha(row, k) == 0)
        line(row, nullptr, perAssembly ? std::max(conjunto.NumPecas(), 1) : 1);
    }
  }
  // A width in characters of 0 was never set, and a spreadsheet hides a column that narrow:
  // such a column takes its longest text, with a character's margin on each side.
  constexpr std::size_t kMaisLarga = 255;  // the widest column a spreadsheet takes
  for (int c = 0; c < numShown(); ++c) {
    const int dada = shown(c)->m_larguraChars;
    // A longest text of 12 gives a width of 14, and one of 300 is held at 255.
    sheet.SetColumnWidth(c, dada > 0 ? static_cast<double>(dada)
                                     : static_cast<double>(std::min(longest[c] + 2, kMaisLarga)));
  }
  if (book.Save(path)) return true;
  CString msg;
  msg.Format(L"Não foi possível gravar a planilha %s:\n%s.", path, book.LastError().c_str());
  AfxMessageBox(msg, MB_ICONERROR);
  return false;
}
