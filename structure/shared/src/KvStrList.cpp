/*
 * Keeps text lines in a singly linked list that owns a copy of each, and moves them between files,
 * dialog tiles and symbol tables. Load decodes the whole file and appends line by line; when it
 * stops early it leaves a message in m_problem, and Save refuses to write until Clear or a new
 * Load empties it. Methods that add or remove entries must keep m_head, m_tail and m_count in
 * step, since append goes straight to the tail.
 */
#include "shared/KvStrList.h"

#include <cwchar>
#include <string>

#include "db/TableLists.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Files.h"

namespace {

// Null stays null, so an entry can exist, and be counted, without text.
wchar_t* copyOf(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  std::size_t n = std::wcslen(text) + 1;
  wchar_t* copy = new wchar_t[n];
  std::wmemcpy(copy, text, n);
  return copy;
}

// Null equals only null, so searching for null finds the first entry without text.
bool sameText(const wchar_t* a, const wchar_t* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::wcscmp(a, b) == 0;
}

}  // namespace

KvStrList::KvStrList() = default;

KvStrList::~KvStrList() {
  Clear();
  delete[] m_spare;
}

KvStrList::Entry* KvStrList::entryAt(int i) const {
  if (i < 0) return nullptr;
  Entry* e = m_head;
  // Running off the end gives null, so a position equal to the count is answered like one far
  // beyond it.
  for (; e != nullptr && i > 0; --i) e = e->next;
  return e;
}

int KvStrList::prepend(const wchar_t* text) {
  m_head = new Entry{copyOf(text), m_head};
  if (m_tail == nullptr) m_tail = m_head;
  ++m_count;
  // The entry is added even when text is null; only the answer is then 0.
  return m_head->text != nullptr ? 1 : 0;
}

int KvStrList::append(const wchar_t* text) {
  // An empty list has no tail to link from; prepend sets head and tail together.
  if (m_head == nullptr) return prepend(text);
  m_tail->next = new Entry{copyOf(text), nullptr};
  m_tail = m_tail->next;
  ++m_count;
  return m_tail->text != nullptr ? 1 : 0;
}

int KvStrList::insertAt(const wchar_t* text, int i) {
  if (i < 0) return 0;
  if (i == 0) return prepend(text);
  // Working from the entry before allows insertion at the end: with 3 entries, position 3 follows
  // the tail, while position 4 finds no predecessor and gives 0.
  Entry* before = entryAt(i - 1);
  if (before == nullptr) return 0;
  before->next = new Entry{copyOf(text), before->next};
  if (before == m_tail) m_tail = before->next;
  ++m_count;
  return 1;
}

void KvStrList::Clear() {
  while (m_head != nullptr) {
    Entry* next = m_head->next;
    delete[] m_head->text;
    delete m_head;
    m_head = next;
  }
  m_tail = nullptr;
  m_count = 0;
  // Also lifts the block on Save that a Load stopped early had set.
  m_problem.clear();
}

int KvStrList::getAt(wchar_t* buffer, int size, int i) const {
  Entry* e = entryAt(i);
  if (e == nullptr || e->text == nullptr || buffer == nullptr || size <= 0) return 0;
  std::wcsncpy(buffer, e->text, static_cast<std::size_t>(size) - 1);
  buffer[size - 1] = L'\0';
  return 1;
}

// The pointer still belongs to the list and dies when that entry is set or removed, or the list is
// cleared. Null means either no entry or one without text.
const wchar_t* KvStrList::itemAt(int i) const {
  Entry* e = entryAt(i);
  return e != nullptr ? e->text : nullptr;
}

int KvStrList::setAt(const wchar_t* text, int i) {
  Entry* e = entryAt(i);
  if (e == nullptr) return 0;
  // Copied before the old text is freed, so text may be the pointer itemAt gave for this same
  // entry.
  wchar_t* copy = copyOf(text);
  delete[] e->text;
  e->text = copy;
  return 1;
}

int KvStrList::removeAt(int i) {
  if (i < 0 || m_head == nullptr) return 0;
  Entry* gone = nullptr;
  Entry* before = nullptr;
  if (i == 0) {
    gone = m_head;
    m_head = gone->next;
  } else {
    before = entryAt(i - 1);
    if (before == nullptr || before->next == nullptr) return 0;
    gone = before->next;
    before->next = gone->next;
  }
  // When the only entry goes, before is still null, which leaves the tail null as append and
  // prepend expect of an empty list.
  if (gone == m_tail) m_tail = before;
  delete[] gone->text;
  delete gone;
  --m_count;
  return 1;
}

bool KvStrList::contains(const wchar_t* text) const { return indexOf(text) >= 0; }

int KvStrList::indexOf(const wchar_t* text) const {
  int i = 0;
  for (Entry* e = m_head; e != nullptr; e = e->next, ++i)
    if (sameText(e->text, text)) return i;
  return -1;
}

namespace {

// The file's text: code page 1252 unless a byte-order mark says UTF-8 or UTF-16.
std::wstring decoded(const std::string& bytes) {
  auto starts = [&](const char* mark, std::size_t n) { return bytes.compare(0, n, mark, n) == 0; };
  if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
    const bool little = bytes[0] == '\xFF';
    std::wstring text;
    text.reserve(bytes.size() / 2);
    // Starts after the mark and takes whole pairs, so an odd last byte is dropped. Little-endian
    // 41 00 and big-endian 00 41 both give 0x0041.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      // Through unsigned char, or a byte from 0x80 up could be sign-extended and spoil the other
      // half.
      const unsigned a = static_cast<unsigned char>(bytes[i]);
      const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
      text.push_back(static_cast<wchar_t>(little ? a | (b << 8) : (a << 8) | b));
    }
    return text;
  }
  const bool utf8 = starts("\xEF\xBB\xBF", 3);
  const std::size_t from = utf8 ? 3 : 0;
  const int size = static_cast<int>(bytes.size() - from);
  if (size <= 0) return std::wstring();
  const UINT page = utf8 ? CP_UTF8 : 1252;
  // One wide character per byte is enough room for either code page; the text is then cut to the
  // count really converted.
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  const int n = MultiByteToWideChar(page, 0, bytes.data() + from, size, text.data(), size);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

}  // namespace

int KvStrList::Load(const wchar_t* path) {
  FILE* file = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (file == nullptr) return 0;
  std::string bytes;
  char block[65536];
  for (std::size_t n; (n = fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
  fclose(file);
  // Done only after the file has been opened and read, so a path that does not open costs the
  // caller nothing.
  Clear();
  const std::wstring text = decoded(bytes);
  int number = 1;
  std::size_t start = 0;
  // Runs one step past the end, where a line feed is assumed, so a last line without a line ending
  // is taken too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const wchar_t c = i < text.size() ? text[i] : L'\n';
    // The limit is tested on ordinary characters only: a line of exactly 118 meets its line ending
    // at offset 118 and passes, while a 119th character stops the reading.
    if (c == L'\0' ||
        (c != L'\r' && c != L'\n' && i - start >= static_cast<std::size_t>(kMaxLine))) {
      // Cutting the line or reading past it would hand on a catalogue that is not the file's.
      m_problem = std::wstring(path) + L", linha " + std::to_wstring(number) +
                  (c == L'\0' ? L": caractere nulo"
                              : L": mais de " + std::to_wstring(kMaxLine) + L" caracteres");
      acutPrintf(L"\nArquivo %s: lido só até a linha anterior.", m_problem.c_str());
      return 0;
    }
    if (c != L'\r' && c != L'\n') continue;
    if (i > start) append(text.substr(start, i - start).c_str());
    // Swallows the LF of a CR LF pair, which would otherwise count as a further, blank line.
    if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    start = i + 1;
    // Blank lines are counted though not stored, so the number reported is the line's place in the
    // file.
    ++number;
  }
  return 1;
}

int KvStrList::Save(const wchar_t* path) const {
  if (path == nullptr || !m_problem.empty()) return 0;
  // A write that stops half way must not leave a cut catalogue behind.
  const std::wstring temp = std::wstring(path) + L".tmp";
  FILE* file = _wfopen(temp.c_str(), L"wt");
  if (file == nullptr) return 0;
  bool ok = true;
  for (Entry* e = m_head; e != nullptr && ok; e = e->next)
    ok = fwprintf(file, L"%s\n", e->text != nullptr ? e->text : L"") >= 0;
  // The call stands before ok in the condition so that it runs even after a failed write; the same
  // holds for fclose below, which must release the file before it is moved or removed.
  ok = fflush(file) == 0 && ok && ferror(file) == 0;
  ok = fclose(file) == 0 && ok;
  if (!ok || !MoveFileExW(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
    _wremove(temp.c_str());
    return 0;
  }
  return 1;
}

int KvStrList::FillDclList(ads_hdlg hdlg, const wchar_t* key) const {
  if (ads_start_list(hdlg, key, LIST_NEW, 0) != RTNORM) return 0;
  // An entry without text still takes a row, so the row picked in the tile is the entry's
  // position.
  for (Entry* e = m_head; e != nullptr; e = e->next)
    ads_add_list(e->text != nullptr ? e->text : L"");
  ads_end_list();
  return 1;
}

void KvStrList::LoadTableNames(const wchar_t* table, bool keep) {
  if (!keep) Clear();
  // The 1 rewinds to the first record of the table, and 0 steps on from there.
  for (resbuf* rec = acdbTblNext(table, 1); rec != nullptr; rec = acdbTblNext(table, 0)) {
    for (resbuf* rb = rec; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 2) {
        append(rb->resval.rstring);
        break;
      }
    acutRelRb(rec);
  }
}
