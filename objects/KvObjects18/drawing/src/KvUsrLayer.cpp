/*
 * Translates standard layer names into the user's own and sees that the layers exist in the
 * drawing. UsrLayerMain loads one shared table from the configuration files, and the translating
 * functions use it only if it loaded completely; otherwise names pass through unchanged. A
 * translation looks the name up, then finds, restores or creates the layer, loading its linetype
 * if needed. Standard and user entries belong together by their position in the files.
 * UsrLayerExit frees the table, after which the next UsrLayerMain reads the files again.
 */
#include "drawing/KvUsrLayer.h"

#include <cstring>
#include <string>
#include <vector>

#include "KV_MorIX/KvString.h"
#include "KV_MorIX/KvTextUtils.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Owned here: created by UsrLayerMain and deleted by UsrLayerExit.
ListaLayers* g_usrLayers = nullptr;
// KvLayerToUsr returns a pointer to this buffer, so its next translation overwrites the previous
// answer. KvUsrLayer copies the answer out for callers that must keep it.
wchar_t g_layerAnswer[kvUsrLayerBufferSize];

// Lines hold at most 99 characters.
constexpr unsigned long kLineChars = 99;

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Cuts the text to size - 1 characters. The terminator is written in every case, so size must be
// at least 1.
void copyCut(wchar_t* slot, std::size_t size, const std::wstring& text) {
  std::size_t n = 0;
  for (; n < text.size() && n + 1 < size; ++n) slot[n] = text[n];
  slot[n] = L'\0';
}

FILE* openFile(const wchar_t* path, const wchar_t* mode) {
  return path != nullptr ? _wfopen(path, mode) : nullptr;
}

// The lines of a file, in any of the encodings and line ends the suite's text readers take.
// A line longer than the format's 99 characters is refused with its number: read in part,
// the table would be saved back without what follows it.
bool readLines(const wchar_t* path, std::vector<std::wstring>& lines) {
  KvStringList read;
  KvString problem;
  // A negative result comes with an explanation in problem, and only 1 counts as success. lines is
  // left as it was on failure.
  const int result = path != nullptr ? KvLeLinhasTexto(path, read, kLineChars, &problem) : 0;
  if (result < 0) acutPrintf(L"\nArquivo %ls, %ls", path, static_cast<const wchar_t*>(problem));
  if (result != 1) return false;
  lines.clear();
  for (unsigned long i = 0; i < read.length(); ++i)
    lines.emplace_back(static_cast<const wchar_t*>(read[i]));
  return true;
}

// The file ends with the trailer and nothing after it: its 14 characters in 1252, or in
// UTF-16 for a file written so (with its byte-order mark).
bool hasTrailer(FILE* file) {
  constexpr std::size_t kTrailerBytes = 14;
  char tail[2 * kTrailerBytes];
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  // Reads the last 28 bytes if the file has them, enough for the trailer in UTF-16, or else the
  // last 14. A file of 100 bytes gives 28, one of 20 gives 14, and one of 10 gives 0 and is
  // refused.
  const std::size_t wanted = size >= static_cast<long>(sizeof tail)     ? sizeof tail
                             : size >= static_cast<long>(kTrailerBytes) ? kTrailerBytes
                                                                        : 0;
  if (wanted == 0 || std::fseek(file, -static_cast<long>(wanted), SEEK_END) != 0) return false;
  if (fread(tail, 1, wanted, file) != wanted) return false;
  if (std::memcmp(tail + wanted - kTrailerBytes, "$IDKVLAYERFILE", kTrailerBytes) == 0) return true;
  if (wanted < sizeof tail) return false;
  bool little = true, big = true;
  // In UTF-16 each of these characters takes two bytes, one of them 0. The low byte comes first in
  // one byte order and last in the other, so both patterns are followed through the whole trailer.
  for (std::size_t k = 0; k < kTrailerBytes; ++k) {
    const char c = "$IDKVLAYERFILE"[k];
    little = little && tail[2 * k] == c && tail[2 * k + 1] == 0;
    big = big && tail[2 * k] == 0 && tail[2 * k + 1] == c;
  }
  return little || big;
}

// Searching backwards from position 0 can only match at the start of the line, so this is a test
// for a prefix.
bool isTrailerLine(const std::wstring& line) { return line.rfind(kvLayerFileTrailer, 0) == 0; }

// A layer line begins above the blank and not with "$".
bool isLayerLine(const std::wstring& line) {
  return !line.empty() && line[0] > L' ' && line[0] != L'$';
}

// The fields of a record, in place: an empty field stays empty rather than shifting the rest.
std::vector<std::wstring> splitRecord(const std::wstring& line) {
  // "a;;b" gives "a", "" and "b". Even an empty line gives one empty field, which is why the
  // constructor may read the first field without a check.
  std::vector<std::wstring> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t sep = line.find(L';', start);
    fields.push_back(
        line.substr(start, sep == std::wstring::npos ? std::wstring::npos : sep - start));
    if (sep == std::wstring::npos) break;
    start = sep + 1;
  }
  return fields;
}

// A field that is absent or does not begin with a number reads as 0.
int field(const std::vector<std::wstring>& fields, std::size_t i) {
  return i < fields.size() ? _wtoi(fields[i].c_str()) : 0;
}

// slots must include the end entry, so callers pass the number of layers plus one. Each slot is
// copied at its full fixed size.
wchar_t** copyTable(wchar_t** table, int slots) {
  if (table == nullptr) return nullptr;
  wchar_t** copy = nullptr;
  AllocStringTable(&copy, kvLayerSlotSize, static_cast<unsigned>(slots));
  for (int i = 0; i < slots; ++i) std::wmemcpy(copy[i], table[i], kvLayerSlotSize);
  return copy;
}

template <typename T>
T* copyArray(const T* values, int n) {
  if (values == nullptr) return nullptr;
  T* copy = new T[n > 0 ? n : 1]();
  for (int i = 0; i < n; ++i) copy[i] = values[i];
  return copy;
}

// slots must be the number the table was allocated with. The pointer is set to null, so a second
// call does nothing.
void freeTable(wchar_t**& table, int slots) {
  if (table == nullptr) return;
  for (int i = 0; i < slots; ++i) delete[] table[i];
  delete[] table;
  table = nullptr;
}

// An erased layer does not count as existing here, which lets KvLayerToUsr go on and try to
// restore it.
bool layerExists(AcDbLayerTable* table, const wchar_t* name) {
  AcDbObjectId id;
  return table->getAt(name, id, false) == Acad::eOk;
}

// Brings back the first erased record of that name; false when there is none.
bool unEraseLayer(AcDbLayerTable* table, const wchar_t* name) {
  AcDbSymbolTableIterator* it = nullptr;
  // The last argument, here and in step, tells the iterator not to skip erased records, the very
  // ones wanted.
  if (table->newIterator(it, true, false) != Acad::eOk) return false;
  bool done = false;
  for (; !it->done() && !done; it->step(true, false)) {
    AcDbObjectId id;
    if (it->getRecordId(id) != Acad::eOk || !id.isErased()) continue;
    AcDbSymbolTableRecord* record = nullptr;
    // An erased record can only be opened with the last argument true.
    if (acdbOpenObject(record, id, AcDb::kForWrite, true) != Acad::eOk) continue;
    if (_wcsicmp(record->name(), name) == 0) done = record->erase(false) == Acad::eOk;
    record->close();
  }
  delete it;
  return done;
}

// When the variable is not set the root is empty, and the paths built from it begin with
// "\Prototipo".
std::wstring rootFolder() {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  return root != nullptr ? root : L"";
}

}  // namespace

// Slots are filled with zeros, so an unused one reads as an empty string. length counts
// characters. The caller owns the slots and the array of pointers; freeTable releases both.
void AllocStringTable(wchar_t*** table, int length, unsigned n) {
  if (table == nullptr) return;
  *table = new wchar_t*[n > 0 ? n : 1]();
  for (unsigned i = 0; i < n; ++i) (*table)[i] = new wchar_t[length > 0 ? length : 1]();
}

// Checks the ends of the user files first, then lets the standard file decide the number of
// layers, and only then allocates. The status becomes RTNORM on the last line alone, so a load
// that stops early is never taken for a good table.
ListaLayers::ListaLayers(wchar_t* standardFile, wchar_t* userNameFile, wchar_t* userRecordFile) {
  acutPrintf(L"\nCarregando Dados...");
  for (wchar_t* userFile : {userRecordFile, userNameFile}) {
    // Opened as binary so that hasTrailer can count back from the end in bytes.
    FILE* file = openFile(userFile, L"rb");
    if (file == nullptr) {
      acutPrintf(L"\nArquivo de Usuário Inválido");
      return;
    }
    const bool trailer = hasTrailer(file);
    fclose(file);
    if (!trailer) {
      acutPrintf(L"\nArquivo %ls incompleto, sem $IDKVLAYERFILE no fim", userFile);
      return;
    }
  }
  std::vector<std::wstring> standard, names, records;
  if (!readLines(standardFile, standard)) {
    acutPrintf(L"\nNão foi possível abrir arquivo de LayersKV");
    return;
  }
  // Nothing after the trailer is a layer. A standard file without its trailer or without a
  // layer was cut short: the user's records beyond it would be dropped at the next save.
  int count = 0;
  std::size_t end = 0;  // the trailer's line
  for (; end < standard.size(); ++end) {
    const std::wstring& line = standard[end];
    if (!line.empty() && line[0] == L'$') break;
    if (isLayerLine(line)) ++count;
  }
  if (end == standard.size() || count == 0) {
    acutPrintf(L"\nArquivo %ls, linha %d: %ls", standardFile, static_cast<int>(end) + 1,
               end == standard.size() ? L"lista incompleta, sem a linha final \"$\""
                                      : L"nenhum layer antes do fim da lista");
    return;
  }

  m_maxLayers = count;
  m_cores = new int[count > 0 ? count : 1]();
  m_bloqueado = new bool[count > 0 ? count : 1]();
  m_desligado = new bool[count > 0 ? count : 1]();
  m_congelado = new bool[count > 0 ? count : 1]();
  m_congeladoNovaVp = new bool[count > 0 ? count : 1]();
  // One slot more than there are layers, because the last one holds the end mark kvLayerTableEnd.
  AllocStringTable(&m_tiposLinha, kvLayerSlotSize, count + 1);
  AllocStringTable(&m_nomesUsr, kvLayerSlotSize, count + 1);
  AllocStringTable(&m_nomesPadrao, kvLayerSlotSize, count + 1);
  AllocStringTable(&m_nomesArqUsr, kvLayerSlotSize, count + 1);

  // Leaving here is harmless to the cleanup: m_maxLayers already matches the allocated tables, so
  // freeAll releases the right number of slots.
  if (!readLines(userNameFile, names) || !readLines(userRecordFile, records)) {
    acutPrintf(L"\nNão foi possível abrir arquivo de LayersKV");
    return;
  }
  // Entries a short file lacks stay empty.
  for (int i = 0; i < count; ++i) copyCut(m_nomesPadrao[i], kvLayerSlotSize, standard[i]);
  copyCut(m_nomesPadrao[count], kvLayerSlotSize, kvLayerTableEnd);
  // Line i belongs to standard layer i. Only the text before the first semicolon is taken, or the
  // whole line if it has none.
  for (int i = 0; i < count && i < static_cast<int>(names.size()) && !isTrailerLine(names[i]); ++i)
    copyCut(m_nomesArqUsr[i], kvLayerSlotSize, names[i].substr(0, names[i].find(L';')));
  copyCut(m_nomesArqUsr[count], kvLayerSlotSize, kvLayerTableEnd);
  for (int i = 0; i < count && i < static_cast<int>(records.size()) && !isTrailerLine(records[i]);
       ++i) {
    // The order of the fields is the one Save writes: name, colour, linetype, off, frozen, frozen
    // in new viewports, locked. "Wall;3;continuous;0;0;0;1" gives a locked layer Wall of colour 3.
    const std::vector<std::wstring> f = splitRecord(records[i]);
    copyCut(m_nomesUsr[i], kvLayerSlotSize, f[0]);
    m_cores[i] = field(f, 1);
    copyCut(m_tiposLinha[i], kvLayerSlotSize, f.size() > 2 ? f[2] : L"");
    m_desligado[i] = field(f, 3) != 0;
    m_congelado[i] = field(f, 4) != 0;
    m_congeladoNovaVp[i] = field(f, 5) != 0;
    m_bloqueado[i] = field(f, 6) != 0;
  }
  copyCut(m_nomesUsr[count], kvLayerSlotSize, kvLayerTableEnd);
  copyCut(m_tiposLinha[count], kvLayerSlotSize, kvLayerTableEnd);
  m_status = RTNORM;
}

ListaLayers::ListaLayers(const ListaLayers& other) { copyFrom(other); }

ListaLayers& ListaLayers::operator=(const ListaLayers& other) {
  // Without this test, assigning a table to itself would free the data about to be copied.
  if (this != &other) {
    freeAll();
    copyFrom(other);
  }
  return *this;
}

ListaLayers::~ListaLayers() {
  freeAll();
  m_status = RTERROR;
}

// Overwrites the pointers without freeing them, so it may only run on an object that holds no
// arrays, as in the copy constructor or after freeAll.
void ListaLayers::copyFrom(const ListaLayers& other) {
  const int n = other.m_maxLayers;
  m_maxLayers = n;
  m_status = other.m_status;
  m_cores = copyArray(other.m_cores, n);
  m_bloqueado = copyArray(other.m_bloqueado, n);
  m_desligado = copyArray(other.m_desligado, n);
  m_congelado = copyArray(other.m_congelado, n);
  m_congeladoNovaVp = copyArray(other.m_congeladoNovaVp, n);
  m_tiposLinha = copyTable(other.m_tiposLinha, n + 1);
  m_nomesUsr = copyTable(other.m_nomesUsr, n + 1);
  m_nomesPadrao = copyTable(other.m_nomesPadrao, n + 1);
  m_nomesArqUsr = copyTable(other.m_nomesArqUsr, n + 1);
}

void ListaLayers::freeAll() {
  delete[] m_cores;
  delete[] m_bloqueado;
  delete[] m_desligado;
  delete[] m_congelado;
  delete[] m_congeladoNovaVp;
  m_cores = nullptr;
  m_bloqueado = m_desligado = m_congelado = m_congeladoNovaVp = nullptr;
  freeTable(m_tiposLinha, m_maxLayers + 1);
  freeTable(m_nomesUsr, m_maxLayers + 1);
  freeTable(m_nomesPadrao, m_maxLayers + 1);
  freeTable(m_nomesArqUsr, m_maxLayers + 1);
  // Reset last, because the calls above need the count to free every slot.
  m_maxLayers = 0;
}

// Answers 1 only when all records, the trailer and the closing of the file succeeded. A table that
// was never allocated gives 0 before the file is opened, so an existing file is not emptied.
int ListaLayers::Save(wchar_t* file) {
  if (m_nomesUsr == nullptr || m_tiposLinha == nullptr) return 0;
  FILE* out = openFile(file, L"wt");
  if (out == nullptr) return 0;
  bool ok = true;
  for (int i = 0; i < m_maxLayers; ++i)
    ok = fwprintf(out, L"%s;%d;%s;%d;%d;%d;%d\r\n", m_nomesUsr[i], m_cores[i], m_tiposLinha[i],
                  m_desligado[i] ? 1 : 0, m_congelado[i] ? 1 : 0, m_congeladoNovaVp[i] ? 1 : 0,
                  m_bloqueado[i] ? 1 : 0) >= 0 &&
         ok;
  // No line end follows the trailer, because hasTrailer compares the very last bytes of the file.
  ok = fwprintf(out, L"%s", kvLayerFileTrailer) >= 0 && ok;
  // A failed write is no success: the file would lose records.
  ok = fclose(out) == 0 && ok;
  return ok ? 1 : 0;
}

int ListaLayers::MaxLayers() { return m_maxLayers; }

// Only clears the pointer; freeing a loaded table is the work of UsrLayerExit.
void UsrLayerInit() { g_usrLayers = nullptr; }

// Reads the files on the first call only. A table that failed to load is kept as well, so later
// calls repeat its status until UsrLayerExit clears it.
int UsrLayerMain() {
  if (g_usrLayers == nullptr) {
    const std::wstring root = rootFolder();
    // A root too long for the buffers leaves them empty: the files are then missing.
    wchar_t standard[MAX_PATH * 4];
    wchar_t user[MAX_PATH * 4];
    swprintf_s(standard, L"%s%s%s", root.c_str(), L"\\Prototipo\\", L"LayersKV.cfg");
    swprintf_s(user, L"%s%s%s", root.c_str(), L"\\Prototipo\\", L"LayersUSR.cfg");
    // The same user file supplies both the names and the full records.
    g_usrLayers = new ListaLayers(standard, user, user);
  }
  return g_usrLayers->m_status;
}

void UsrLayerExit() {
  delete g_usrLayers;
  g_usrLayers = nullptr;
}

// Returns name itself when no table is loaded, otherwise the shared answer buffer. Without a
// database the answer is "0". An unmapped name is answered as it stands, and a mapped one with the
// user's name. In both of these cases a layer missing from the drawing is created.
wchar_t* KvLayerToUsr(wchar_t* name) {
  if (g_usrLayers == nullptr || g_usrLayers->m_status != RTNORM || name == nullptr) return name;
  const ListaLayers& t = *g_usrLayers;
  int found = -1;
  for (int i = 0; i < t.m_maxLayers && t.m_nomesPadrao[i][0] != L'\0'; ++i)
    if (_wcsicmp(name, t.m_nomesPadrao[i]) == 0) {
      found = i;
      break;
    }
  // A standard name without a user record is taken as unmapped.
  if (found >= 0 && t.m_nomesUsr[found][0] == L'\0') found = -1;

  std::wstring answer;
  AcDbDatabase* db = workingDb();
  AcDbLayerTable* table = nullptr;
  if (db == nullptr) {
    answer = L"0";
  } else if (found < 0) {
    answer = name;
    bool exists = false;
    if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
      exists = layerExists(table, name);
      table->close();
    }
    // Runs after the table is closed, since CreateUsrLayer has to open it for write. An unmapped
    // layer gets colour 255 and a continuous linetype, with all its switches off.
    if (!exists) CreateUsrLayer(name, 255, const_cast<wchar_t*>(L"continuous"), 0, 0, 0, 0);
  } else {
    wchar_t* user = t.m_nomesUsr[found];
    answer = user;
    bool exists = false, restored = false;
    if (db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
      exists = layerExists(table, user);
      // Restoring comes before creating. A restored layer keeps the properties it had when it was
      // erased; the user's record is applied only to a newly created one.
      if (!exists) restored = unEraseLayer(table, user);
      table->close();
    }
    if (!exists && !restored)
      CreateUsrLayer(user, t.m_cores[found], t.m_tiposLinha[found], t.m_desligado[found],
                     t.m_congelado[found], t.m_congeladoNovaVp[found], t.m_bloqueado[found]);
  }
  copyCut(g_layerAnswer, kvUsrLayerBufferSize, answer);
  return g_layerAnswer;
}

// Does all that KvLayerToUsr does, including creating the layer, but puts the answer in the
// caller's buffer, cut to size - 1 characters.
int KvUsrLayer(wchar_t* name, wchar_t* out, std::size_t size) {
  const wchar_t* answer = KvLayerToUsr(name);
  if (answer == nullptr || out == nullptr || size == 0) return 0;
  copyCut(out, size, answer);
  return 1;
}

wchar_t* KvLoadKvLayer(wchar_t* name) { return KvLayerToUsr(name); }

// Looks the name up without touching the drawing, so no layer is created or restored. The name
// comes back unchanged when no table is loaded, when it is not a standard name, or when its user
// entry is empty.
int KvUsrLayerName(const wchar_t* name, wchar_t* out, std::size_t size) {
  if (name == nullptr || out == nullptr || size == 0) return 0;
  std::wstring answer = name;
  if (g_usrLayers != nullptr && g_usrLayers->m_status == RTNORM) {
    const ListaLayers& t = *g_usrLayers;
    for (int i = 0; i < t.m_maxLayers && t.m_nomesPadrao[i][0] != L'\0'; ++i)
      if (_wcsicmp(name, t.m_nomesPadrao[i]) == 0) {
        if (t.m_nomesUsr[i][0] != L'\0') answer = t.m_nomesUsr[i];
        break;
      }
  }
  copyCut(out, size, answer);
  return 1;
}

// A layer that already exists gives RTNORM and keeps its own properties; the arguments count only
// for a new one.
int CreateUsrLayer(wchar_t* name, int colour, wchar_t* linetype, int off, int frozen,
                   int frozenNewVp, int locked) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr || name == nullptr) return RTERROR;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
  const bool exists = layerExists(table, name);
  // The read access must end before the table is opened again for write.
  table->close();
  if (exists) return RTNORM;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  auto* record = new AcDbLayerTableRecord;
  AcCmColor color;
  color.setColorIndex(static_cast<Adesk::UInt16>(colour));
  Acad::ErrorStatus es = record->setName(name);
  record->setColor(color);
  record->setIsOff(off != 0);
  record->setIsFrozen(frozen != 0);
  record->setIsLocked(locked != 0);
  record->setVPDFLT(frozenNewVp != 0);
  AcDbObjectId linetypeId;
  // A linetype that is neither in the drawing nor loadable is no error: the layer is still made,
  // with the linetype a new record starts with.
  if (linetype != nullptr && getLinetypeIdOrLoad(linetype, linetypeId) == Acad::eOk)
    record->setLinetypeObjectId(linetypeId);
  // Until add succeeds the record belongs to this function and is deleted on failure. Afterwards
  // the database owns it and it is only closed. A refused name skips add and takes the same
  // failure path.
  if (es == Acad::eOk) es = table->add(record);
  if (es != Acad::eOk) {
    delete record;
    table->close();
    return RTERROR;
  }
  record->close();
  table->close();
  return RTNORM;
}

// Looks in the drawing first and loads the linetype from the suite's file only when it is not
// there. Loading gives no id, so a second lookup fetches it.
Acad::ErrorStatus getLinetypeIdOrLoad(wchar_t* name, AcDbObjectId& id) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr) return Acad::eNoDatabase;
  auto lookUp = [&]() {
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // Erased linetypes are not accepted, so for those the file is tried.
    es = table->getAt(name, id, false);
    table->close();
    return es;
  };
  if (lookUp() == Acad::eOk) return Acad::eOk;
  const std::wstring file = rootFolder() + L"\\Prototipo\\KV_Linhas.lin";
  const Acad::ErrorStatus es = acdbLoadLineTypeFile(name, file.c_str(), db);
  if (es != Acad::eOk) return es;
  return lookUp();
}
