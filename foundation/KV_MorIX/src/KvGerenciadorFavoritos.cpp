/*
 * Keeps the favourite entries of one profile kind in memory, reads them from and writes them to
 * text files with one entry per line, and looks up grip values in separate table files. The
 * current kind selects a row of the profile table, which gives the file names and tells whether
 * the entries have a second, visual list; that list pairs with the data list by index. Set the
 * folder and the kind before reading or saving. A file read only in part leaves a problem text,
 * and while it stands saving is refused.
 */
#include "KV_MorIX/KvGerenciadorFavoritos.h"

#include <cmath>
#include <cwchar>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvTextUtils.h"
#include "KvLineReader.h"
#include "win/win.h"

namespace {

// The last kind of the table, accepted by perfilValido only when the caller asks for it.
constexpr int kStudBolt = 37;

// The table row of kinds 1-37, or null.
const ElementoCfgPerfil* tableRow(int kind) {
  // Kinds count from 1 and rows from 0, so kind 1 is row 0 and kind 37 is row 36.
  return kind >= 1 && kind <= kStudBolt ? &GetPerfDataTable()[kind - 1] : nullptr;
}

}  // namespace

KvGerenciadorFavoritos::KvGerenciadorFavoritos() : m_kind(1) {}
KvGerenciadorFavoritos::~KvGerenciadorFavoritos() = default;

// With asIs zero the lists are taken from the Perfis\Listas folder below the given one. The
// entries already in memory are not read again.
void KvGerenciadorFavoritos::SetarCaminho(const wchar_t* folder, int asIs) {
  m_folder = folder;
  if (!asIs) m_folder += L"\\Perfis\\Listas";
}

const KvString& KvGerenciadorFavoritos::Caminho() const { return m_folder; }

int KvGerenciadorFavoritos::perfilValido(int kind, int studBolt) {
  return (kind >= 1 && kind < kStudBolt) || (kind == kStudBolt && studBolt) ? 1 : 0;
}

// An invalid kind changes nothing. Otherwise the new kind stays set even when reading its files
// fails; without reading, it starts with empty lists and no problem text.
int KvGerenciadorFavoritos::SetarTipoDePerfil(int kind, int read, int studBolt) {
  if (!perfilValido(kind, studBolt)) return 0;
  m_kind = kind;
  if (read) return Abrir(0);
  m_dados.Clear();
  m_visual.Clear();
  m_problema = L"";
  return 1;
}

int KvGerenciadorFavoritos::TipoDePerfil() const { return m_kind; }

KvString KvGerenciadorFavoritos::filePath(const wchar_t* name) const {
  return m_folder + L"\\" + name;
}

// Succeeds only if each file the kind needs was read whole, but lines read before a failure stay
// in the lists.
int KvGerenciadorFavoritos::Abrir(int unused) {
  m_dados.Clear();
  m_visual.Clear();
  m_problema = L"";
  if (!tableRow(m_kind)) return 0;
  int result = LeLinhasArquivo(filePath(NomeArquivoDados(m_kind, unused)), m_dados, &m_problema);
  // The problem text is passed on only while still empty, so a problem with the data file is not
  // replaced by one with the visual file.
  if (TemVisual(m_kind) && LeLinhasArquivo(filePath(NomeArquivoVisual(m_kind, unused)), m_visual,
                                           m_problema.length() ? nullptr : &m_problema) != 1)
    result = 0;
  return result == 1 ? 1 : 0;
}

int KvGerenciadorFavoritos::Salvar(int unused) {
  // Lists read in part would overwrite the lines that were not read. A file that could not be
  // opened sets no problem text, so saving can still create it.
  if (!tableRow(m_kind) || m_problema.length()) return 0;
  int result = EscreveLinhasArquivo(filePath(NomeArquivoDados(m_kind, unused)), m_dados);
  if (TemVisual(m_kind) &&
      !EscreveLinhasArquivo(filePath(NomeArquivoVisual(m_kind, unused)), m_visual))
    result = 0;
  return result;
}

// Returns 1 for a file read whole, 0 for one that could not be opened and -1 for one read in part.
// Lines are added to what the list already holds, so callers clear it first; empty lines are
// skipped.
int KvGerenciadorFavoritos::LeLinhasArquivo(const wchar_t* path, KvStringList& lines,
                                            KvString* problem) {
  if (!path) return 0;
  FILE* file = _wfopen(path, L"rt");
  if (!file) return 0;
  int result = 1;
  {
    kvmorix::LineReader reader(file);
    KvString line;
    while (reader.next(line))
      if (line.length()) lines.append(line);
    if (!reader.complete()) {
      result = -1;
      if (problem) *problem = KvString(path) + L", " + reader.problem().c_str();
    }
  }
  fclose(file);
  return result;
}

int KvGerenciadorFavoritos::EscreveLinhasArquivo(const wchar_t* path, const KvStringList& lines) {
  if (!path) return 0;
  FILE* file = _wfopen(path, L"wt");
  if (!file) return 0;
  bool written = true;
  for (unsigned long i = 0; i < lines.length(); ++i)
    if (fputws(lines[i], file) < 0 || fputws(L"\n", file) < 0) written = false;
  if (ferror(file)) written = false;
  // Buffered text may reach the disk only on closing, so a full disk can show up as late as here.
  if (fclose(file) != 0) written = false;
  return written ? 1 : 0;
}

// ---- Entries --------------------------------------------------------------------------------

int KvGerenciadorFavoritos::ContemItem(const KvString& item) const {
  // Entries are compared field by field as numbers, not as text: "10", tab, "5" equals "10.0",
  // tab, "5.00". A field that does not start with a number counts as 0.
  KvStringList fields;
  item.Separate(fields, L"\t");
  KvStringList entryFields;
  for (unsigned long i = 0; i < m_dados.length(); ++i) {
    m_dados[i].Separate(entryFields, L"\t");
    // An entry of another shape is not the same item.
    if (entryFields.length() != fields.length()) continue;
    bool equal = true;
    for (unsigned long f = 0; f < fields.length() && equal; ++f)
      equal = _wtof(fields[f]) == _wtof(entryFields[f]);
    if (equal) return 1;
  }
  return 0;
}

// Refuses an entry whose values are already listed. Both lists grow whatever the kind; without a
// visual file the second one is neither shown nor saved.
int KvGerenciadorFavoritos::AdicionarItem(const KvString& data, const KvString& visual) {
  if (ContemItem(data)) return 0;
  m_dados.append(data);
  m_visual.append(visual);
  return 1;
}

int KvGerenciadorFavoritos::AdicionarItem(const KvString& data) {
  return AdicionarItem(data, data);
}

int KvGerenciadorFavoritos::ModificarItem(int index, const KvString& data, const KvString& visual) {
  if (!indiceValido(index) || ContemItem(data)) return 0;
  m_dados[index] = data;
  // The visual list comes from its own file and may be shorter than the data list, so the index is
  // checked against it too.
  if (TemVisual(m_kind) && static_cast<unsigned long>(index) < m_visual.length())
    m_visual[index] = visual;
  return 1;
}

int KvGerenciadorFavoritos::ModificarItem(int index, const KvString& data) {
  return ModificarItem(index, data, data);
}

int KvGerenciadorFavoritos::RemoverItem(int index) {
  if (!indiceValido(index)) return 0;
  // The same position goes from both lists, or the later entries would pair with the wrong visual
  // text.
  m_dados.removeAt(static_cast<unsigned long>(index));
  if (TemVisual(m_kind) && static_cast<unsigned long>(index) < m_visual.length())
    m_visual.removeAt(static_cast<unsigned long>(index));
  return 1;
}

int KvGerenciadorFavoritos::ValorItem(int index, KvString& data) const {
  if (!indiceValido(index)) return 0;
  data = m_dados[index];
  return 1;
}

int KvGerenciadorFavoritos::VisualItem(int index, KvString& visual) const {
  // A kind without a visual file shows its data lines instead.
  const KvStringList& list = TemVisual(m_kind) ? m_visual : m_dados;
  if (index < 0 || static_cast<unsigned long>(index) >= list.length()) return 0;
  visual = list[index];
  return 1;
}

// Both are fetched in any case, so one of the outputs may be filled although the result is 0.
int KvGerenciadorFavoritos::ValorEVisualItem(int index, KvString& data, KvString& visual) const {
  int hasData = ValorItem(index, data);
  int hasVisual = VisualItem(index, visual);
  return hasData && hasVisual ? 1 : 0;
}

// Hands out the list itself: changes made through it skip the duplicate check and the pairing with
// the visual list.
KvStringList& KvGerenciadorFavoritos::ListaDados() { return m_dados; }
KvStringList& KvGerenciadorFavoritos::ListaVisual() {
  return TemVisual(m_kind) ? m_visual : m_dados;
}
int KvGerenciadorFavoritos::NumLinhas() const { return static_cast<int>(m_dados.length()); }
int KvGerenciadorFavoritos::indiceValido(int index) const {
  return index >= 0 && static_cast<unsigned long>(index) < m_dados.length() ? 1 : 0;
}

// ---- Table look-ups -------------------------------------------------------------------------

const wchar_t* KvGerenciadorFavoritos::NomeArquivoDados(int kind, int) {
  const ElementoCfgPerfil* row = tableRow(kind);
  if (!row) return L"";
  // Without a data file of its own, a kind keeps its entries in the list file, and the data and
  // visual names are then the same.
  return row->arquivoDados ? row->arquivoDados : row->arquivoLista;
}

const wchar_t* KvGerenciadorFavoritos::NomeArquivoVisual(int kind, int) {
  const ElementoCfgPerfil* row = tableRow(kind);
  return row ? row->arquivoLista : L"";
}

const wchar_t* KvGerenciadorFavoritos::TituloLista(int kind, int) {
  const ElementoCfgPerfil* row = tableRow(kind);
  if (!row) return L"";
  // Kinds without separate titles use their field names.
  return row->titulos ? row->titulos : row->campos;
}

int KvGerenciadorFavoritos::TemVisual(int kind) {
  const ElementoCfgPerfil* row = tableRow(kind);
  return row && row->arquivoDados ? 1 : 0;
}

int KvGerenciadorFavoritos::Editavel(int kind) {
  const ElementoCfgPerfil* row = tableRow(kind);
  return row ? row->editavel : 0;
}

const wchar_t* KvGerenciadorFavoritos::NomeArquivoDados() const {
  return NomeArquivoDados(m_kind, 0);
}
const wchar_t* KvGerenciadorFavoritos::NomeArquivoVisual() const {
  return NomeArquivoVisual(m_kind, 0);
}
const wchar_t* KvGerenciadorFavoritos::TituloLista() const { return TituloLista(m_kind, 0); }
int KvGerenciadorFavoritos::TemVisual() const { return TemVisual(m_kind); }
int KvGerenciadorFavoritos::Editavel() const { return Editavel(m_kind); }

// ---- Grips ----------------------------------------------------------------------------------

double KvGerenciadorFavoritos::readGrip(const wchar_t* root, double width, int rolled) {
  if (!root) return -1;
  KvString path =
      KvString(root) + L"\\Perfis\\Listas\\" + (rolled ? L"GripTableLam.lst" : L"GripTableDob.lst");
  FILE* file = _wfopen(path, L"rt");
  if (!file) return -1;
  double grip = -1;
  KvString line;
  KvStringList tokens;
  kvmorix::LineReader reader(file);
  while (reader.next(line)) {
    line.SeparateNoRepeat(tokens, L"\t \r\n");
    if (tokens.length() < 2) continue;
    // The tolerance absorbs rounding in the table: a width of 100 matches 100.005 but not 100.02.
    if (std::fabs(_wtof(tokens[0]) - width) < 0.01) {
      grip = _wtof(tokens[1]);
      break;
    }
  }
  fclose(file);
  return grip;
}

double KvGerenciadorFavoritos::calcGrip(const wchar_t* root, double width, int rolled) {
  double grip = readGrip(root, width, rolled);
  // A negative grip means none was found, so it is estimated as half the width, plus 5 above 37.9:
  // 30 gives 15 and 100 gives 55. A grip of 0 from the table is kept.
  if (grip < 0) {
    grip = width / 2;
    if (width > 37.9) grip += 5;
  }
  return grip;
}
