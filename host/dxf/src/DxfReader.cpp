// DXF reading: the groups of a record and their values, what every object has (handle,
// owner, reactors, xdata), proxies, the whole file section by section and what every
// drawing has at the end.
#include "DxfReader.h"

#include <thread>

namespace kvdxf {

void Reader::advance() {
  if (m_packed) {
    // Every group was checked by the prescan: each takes two lines.
    while ((m_have = m_piece < m_scan.pieces.size() || moreScannedAfter(m_angle))) {
      if (m_piece == m_scan.pieces.size()) continue;
      const std::vector<ScannedGroup>& piece = m_scan.pieces[m_piece];
      if (m_slot == piece.size()) {
        std::vector<ScannedGroup>().swap(m_scan.pieces[m_piece]);
        ++m_piece;
        m_slot = 0;
        continue;
      }
      const ScannedGroup& g = piece[m_slot++];
      m_cur.code = static_cast<int>(g.word & 0x7FF);
      m_cur.value = std::string_view(m_bytes.data() + g.at, g.word >> 11);
      m_cur.line = static_cast<std::uint32_t>(2 * m_next + 1);
      m_cur.number = g.number;
      // The angle groups, as the prescan's forms have them.
      if (m_cur.code >= 50 && m_cur.code <= 58) m_cur.radians = m_scan.angles[m_angle++];
      ++m_next;
      m_lastLine = m_cur.line;
      if (m_cur.code != 999) return;
    }
    return;
  }
  m_cur.number = kNotRead;
  while ((m_have = m_in.next(m_cur))) {
    m_lastLine = m_cur.line;
    // Comments go wherever they are.
    if (m_cur.code != 999) return;
  }
  if (m_in.failed()) fail(m_in.error().line, widenAll(m_in.error().message));
}

RecordKind recordKind(const std::wstring& type) {
  using namespace std::literals;
  static constexpr std::pair<std::wstring_view, RecordKind> kKinds[] = {
      {L"POLYLINE"sv, RecordKind::kPolyline},
      {L"LWPOLYLINE"sv, RecordKind::kLwPolyline},
      {L"VERTEX"sv, RecordKind::kVertex},
      {L"SEQEND"sv, RecordKind::kSeqEnd},
      {L"INSERT"sv, RecordKind::kInsert},
      {L"ATTRIB"sv, RecordKind::kAttrib},
      {L"ATTDEF"sv, RecordKind::kAttdef},
      {L"TEXT"sv, RecordKind::kText},
      {L"MTEXT"sv, RecordKind::kMText},
      {L"DIMENSION"sv, RecordKind::kDimension},
      {L"LEADER"sv, RecordKind::kLeader},
      {L"DICTIONARY"sv, RecordKind::kDictionary},
      {L"ARC"sv, RecordKind::kArc}};
  const std::wstring_view name = type;
  for (const auto& [known, kind] : kKinds)
    if (name.size() == known.size() && name == known) return kind;
  return RecordKind::kOther;
}

// A record's type from its text, kept among those seen lately.
void Reader::readType(std::string_view value, Record& rec) {
  rec.type.clear();
  // A type is a short word of plain letters: taken as it stands, without decoding.
  bool plain = true;
  for (const char c : value) plain = plain && c >= ' ' && c <= '~' && c != '\\';
  if (plain) {
    rec.type.reserve(value.size());
    for (const char c : value)
      rec.type.push_back(static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 32 : c));
  } else {
    rec.type = upper(text(m_cur));
  }
  // Names are short; blanks around them are not part of them.
  while (!rec.type.empty() && rec.type.back() == L' ') rec.type.pop_back();
  while (!rec.type.empty() && rec.type.front() == L' ') rec.type.erase(rec.type.begin());
  rec.kind = recordKind(rec.type);
  TypeSeen& seen = m_typesSeen[m_typeNext];
  m_typeNext = (m_typeNext + 1) % m_typesSeen.size();
  m_typesUsed = std::max(m_typesUsed, m_typeNext == 0 ? m_typesSeen.size() : m_typeNext);
  seen.text = value;
  seen.type = rec.type;
  seen.kind = rec.kind;
  rec.room = &seen.room;
}

const Record& Reader::record(bool scanned) {
  Record& rec = m_record;
  rec.scanned = nullptr;
  const std::string_view value = m_cur.value;
  // Records of a type come in runs (lines, a polyline's vertices): the type of the record
  // before stands when its text is the same.
  if (!m_typeRead || value != m_typeText) {
    m_typeText = value;
    m_typeRead = true;
    const auto seen = std::find_if(m_typesSeen.begin(), m_typesSeen.begin() + m_typesUsed,
                                   [&](const TypeSeen& t) { return t.text == value; });
    if (seen != m_typesSeen.begin() + m_typesUsed) {
      rec.type = seen->type;
      rec.kind = seen->kind;
      rec.room = &seen->room;
    } else {
      readType(value, rec);
    }
  }
  rec.line = m_cur.line;
  if (m_packed && scanned && m_piece < m_scan.pieces.size()) {
    // A record that lies in the piece being walked, with no comment among its groups, is
    // read where the scan holds it: only its end is looked for.
    const std::vector<ScannedGroup>& piece = m_scan.pieces[m_piece];
    const ScannedGroup* const first = piece.data() + m_slot;
    const ScannedGroup* const end = piece.data() + piece.size();
    const ScannedGroup* g = first;
    bool plain = true;
    size_t angles = 0;
    // The scan told the record's span at its group 0 when it could: else it is looked for.
    const std::uint64_t span = m_cur.number;
    const size_t told = span & 0xFFFFFFFF;
    if (span != kNotRead && told < static_cast<size_t>(end - first) &&
        (first[told].word & 0x7FF) == 0) {
      g = first + told;
      angles = static_cast<size_t>(span >> 32);
    } else {
      for (; g != end; ++g) {
        const unsigned code = g->word & 0x7FF;
        if (code == 0) break;
        plain = plain && code != 999;
        angles += ScannedTags::isAngle(code);
      }
    }
    if (g != end && plain) {
      const size_t count = static_cast<size_t>(g - first);
      rec.scanned = first;
      rec.firstIndex = static_cast<std::uint32_t>(m_next);
      rec.firstAngle = m_angle;
      rec.begin = 0;
      rec.end = count;
      m_next += count;
      m_angle += angles;
      m_cur.code = 0;
      m_cur.value = std::string_view(m_bytes.data() + g->at, g->word >> 11);
      m_cur.line = static_cast<std::uint32_t>(2 * m_next + 1);
      m_cur.number = g->number;
      ++m_next;
      m_lastLine = m_cur.line;
      m_slot = static_cast<size_t>(g - piece.data()) + 1;
      m_have = true;
      return rec;
    }
  }
  if (m_packed) {
    // What advance() does for each group up to the next group 0, in one loop over each
    // piece, with the walk's place in locals. The record's tags are written over those of
    // the record before (the list only grows): the record ends at its own count.
    auto& pieces = m_scan.pieces;
    const char* const bytes = m_bytes.data();
    const double* angles = m_scan.angles.data();
    size_t at = m_piece, slot = m_slot, next = m_next, angle = m_angle, used = 0;
    ReadTag* tags = m_rec.data();
    size_t room = m_rec.size();
    bool found = false;
    for (;;) {
      if (at == pieces.size()) {
        // The next part of the scan, when it is still coming: the angles may have moved.
        if (!moreScannedAfter(angle)) break;
        angles = m_scan.angles.data();
        continue;
      }
      std::vector<ScannedGroup>& piece = pieces[at];
      const ScannedGroup* g = piece.data() + slot;
      const ScannedGroup* const end = piece.data() + piece.size();
      for (; g != end; ++g) {
        const int code = static_cast<int>(g->word & 0x7FF);
        if (code == 0) break;
        ++next;
        if (code == 999) continue;
        if (used == room) {
          m_rec.resize(room * 2 + 16);
          tags = m_rec.data();
          room = m_rec.size();
        }
        ReadTag& t = tags[used++];
        t.code = code;
        t.value = std::string_view(bytes + g->at, g->word >> 11);
        t.line = static_cast<std::uint32_t>(2 * next - 1);
        t.number = g->number;
        if (code >= 50 && code <= 58) t.radians = angles[angle++];
      }
      if (g != end) {
        m_cur.code = 0;
        m_cur.value = std::string_view(bytes + g->at, g->word >> 11);
        m_cur.line = static_cast<std::uint32_t>(2 * next + 1);
        m_cur.number = g->number;
        ++next;
        slot = static_cast<size_t>(g - piece.data()) + 1;
        found = true;
        break;
      }
      std::vector<ScannedGroup>().swap(piece);
      ++at;
      slot = 0;
    }
    m_have = found;
    m_piece = at;
    m_slot = slot;
    m_angle = angle;
    if (next != m_next) m_lastLine = static_cast<std::uint32_t>(2 * next - 1);
    m_next = next;
    rec.begin = 0;
    rec.end = used;
    return rec;
  }
  m_rec.clear();
  {
    for (advance(); m_have && m_cur.code != 0; advance()) m_rec.push_back(m_cur);
  }
  rec.begin = 0;
  rec.end = m_rec.size();
  return rec;
}

namespace {

// The number each group code's values are read ahead as (handles in the groups 5 and 105 too).
struct Forms {
  NumberForm forms[1072];
  static const Forms& get() {
    static const Forms forms;
    return forms;
  }
  Forms() {
    for (int code = 0; code < 1072; ++code) {
      switch (dxfValueKind(code)) {
        case DxfValueKind::kPoint:
        case DxfValueKind::kDouble:
          forms[code] = NumberForm::kReal;
          break;
        case DxfValueKind::kInt8:
        case DxfValueKind::kInt16:
        case DxfValueKind::kInt32:
        case DxfValueKind::kInt64:
        case DxfValueKind::kBool:
          forms[code] = NumberForm::kInteger;
          break;
        case DxfValueKind::kObjectId:
          forms[code] = NumberForm::kHandle;
          break;
        default:
          forms[code] = NumberForm::kNone;
      }
    }
    forms[5] = forms[105] = NumberForm::kHandle;
    for (int code = 50; code <= 58; ++code) forms[code] = NumberForm::kAngle;
  }
};

// Threads for the text work: one part of a file per MiB (below that, a thread costs
// more than it gives), at most as many as the machine has, and eight.
unsigned partsFor(size_t bytes) {
  const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
  const size_t bySize = bytes / (size_t(1) << 20);
  return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>({bySize, machine, 8})));
}

}  // namespace

const ScannedGroup& Reader::scannedAt(size_t index) const {
  const auto at = std::upper_bound(m_scan.firsts.begin(), m_scan.firsts.end(), index);
  const size_t piece = static_cast<size_t>(at - m_scan.firsts.begin()) - 1;
  return m_scan.pieces[piece][index - m_scan.firsts[piece]];
}

// What the first pass looks at in each group, in the file's order: word is what the scan
// tells of a group 0 or 2.
void Reader::look(const ReadTag& t, MarkWord word, bool hasText) {
  FirstPass& pass = m_pass;
  // Most groups are none of those this pass looks at.
  if (pass.variable.empty() && t.code != 0 && t.code != 2 && t.code != 5 && t.code != 9 &&
      t.code != 105) {
    pass.any = pass.any || t.code != 999;
    return;
  }
  if (t.code == 999) return;
  pass.any = true;
  auto value = [&]() -> std::string_view {
    if (hasText) return t.value;
    const ScannedGroup& g = scannedAt((t.line - 1) / 2);
    return std::string_view(m_bytes.data() + g.at, g.word >> 11);
  };
  if (!pass.variable.empty()) {
    // A header after the read has begun: what it says came too late for what was read.
    if (m_readingAhead) pass.lateHeader = true;
    const std::string_view v = value();
    if (pass.variable == "$ACADVER") {
      const std::string_view ver = trimmed(v);
      long long number = 0;
      if (ver.size() != 6 || ver.substr(0, 2) != "AC" || !parseInteger(ver.substr(2), number))
        fail(t.line + 1, L"'" + widen(ver) + L"' is not a DXF version");
      if (number > 1032)
        fail(t.line + 1,
             L"version " + widen(ver) + L" is newer than AC1032, the last this reader knows");
      m_version = static_cast<int>(number);
    } else if (pass.variable == "$DWGCODEPAGE") {
      std::string page(trimmed(v));
      for (char& c : page) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (page != "ANSI_1252") m_pendingCodePage = {t.line, widen(page)};
    } else if (pass.variable == "$HANDSEED") {
      std::uint64_t seed = 0;
      if (!parseHandle(v, seed))
        fail(t.line + 1, L"$HANDSEED '" + widen(v) + L"' is not hexadecimal");
      m_fileSeed = seed;
    }
    pass.variable = {};
  }
  if (t.code == 0) {
    pass.type = word;
    return;
  }
  if (pass.type == MarkWord::kSection && t.code == 2) {
    if (pass.section == MarkWord::kHeader && word != MarkWord::kHeader) pass.pastHeader = true;
    pass.section = word;
  }
  if (pass.section == MarkWord::kHeader && t.code == 9) {
    pass.variable = trimmed(value());
    return;
  }
  const bool handleCode = pass.type == MarkWord::kDimstyle ? t.code == 105 : t.code == 5;
  if (!handleCode || pass.section == MarkWord::kHeader || pass.section == MarkWord::kClasses)
    return;
  std::uint64_t h = 0;
  if (t.number != kNotRead)
    h = t.number;
  else if (!parseHandle(value(), h))
    fail(t.line + 1, L"the handle '" + widen(value()) + L"' is not hexadecimal");
  if (h) pass.handles.emplace_back(h, t.line);
}

// The first pass over the groups scanned since it last looked: only those the scan marked,
// each as the scan told it, and each header variable's value (the group after its name that
// is no comment, whatever its code).
void Reader::lookAhead() {
  FirstPass& pass = m_pass;
  ReadTag t;
  auto visit = [&](size_t k) {
    const ScannedGroup& g = scannedAt(k);
    t.code = static_cast<int>(g.word & 0x7FF);
    t.value = std::string_view(m_bytes.data() + g.at, g.word >> 11);
    t.line = static_cast<std::uint32_t>(2 * k + 1);
    t.number = g.number;
    look(t, t.code == 0 || t.code == 2 ? markWord(t.value) : MarkWord::kOther, true);
  };
  // A variable's value, which may come in the part after its name.
  auto valueOfVariable = [&] {
    while (!pass.variable.empty()) {
      while (pass.next < m_scan.count && (scannedAt(pass.next).word & 0x7FF) == 999) ++pass.next;
      if (pass.next == m_scan.count) return;
      visit(pass.next++);
    }
  };
  valueOfVariable();
  for (; pass.mark < m_scan.marks.size(); ++pass.mark) {
    const ScanMark& mark = m_scan.marks[pass.mark];
    if (mark.index < pass.next) continue;
    // Past the header, nearly every mark is a record's type or its handle, read ahead: taken
    // here as look takes them.
    if (pass.variable.empty()) {
      if (mark.code == 0) {
        pass.any = true;
        pass.type = mark.word;
        pass.next = size_t(mark.index) + 1;
        continue;
      }
      if (mark.code == 5 && pass.type != MarkWord::kDimstyle && mark.number != kNotRead &&
          pass.section != MarkWord::kHeader && pass.section != MarkWord::kClasses) {
        pass.any = true;
        if (mark.number) pass.handles.emplace_back(mark.number, 2 * mark.index + 1);
        pass.next = size_t(mark.index) + 1;
        continue;
      }
    }
    t.code = mark.code;
    t.line = 2 * mark.index + 1;
    t.number = mark.number;
    look(t, mark.word, false);
    pass.next = size_t(mark.index) + 1;
    valueOfVariable();
  }
  // Each mark is looked at once: the next part's take their room.
  m_scan.marks.clear();
  pass.mark = 0;
}

// What the first pass decides once every group is in: the syntax error that ended them, and a
// handle used twice.
void Reader::endFirstPass() {
  if (m_scan.error.line) fail(m_scan.error.line, widenAll(m_scan.error.message));
  if (!m_pass.any) fail(1, L"the file holds no DXF groups");
  auto& handles = m_pass.handles;
  // A handle used twice: the first second use in the file is the one reported. Writers give
  // each section's handles in rising order: a few runs, merged rather than sorted.
  std::vector<size_t> runs{0};
  for (size_t i = 1; i < handles.size() && runs.size() <= 64; ++i)
    if (!(handles[i - 1] < handles[i])) runs.push_back(i);
  runs.push_back(handles.size());
  if (runs.size() > 65) {
    std::sort(handles.begin(), handles.end());
  } else {
    while (runs.size() > 2) {
      std::vector<size_t> merged{0};
      for (size_t k = 0; k + 1 < runs.size(); k += 2) {
        const size_t end = k + 2 < runs.size() ? runs[k + 2] : runs[k + 1];
        if (k + 2 < runs.size())
          std::inplace_merge(handles.begin() + static_cast<std::ptrdiff_t>(runs[k]),
                             handles.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]),
                             handles.begin() + static_cast<std::ptrdiff_t>(end));
        merged.push_back(end);
      }
      runs = std::move(merged);
    }
  }
  const std::pair<std::uint64_t, std::uint32_t>* twice = nullptr;
  std::uint32_t firstLine = 0;
  for (size_t i = 1; i < handles.size(); ++i) {
    if (handles[i].first != handles[i - 1].first) continue;
    size_t first = i - 1;
    while (first > 0 && handles[first - 1].first == handles[i].first) --first;
    if (!twice || handles[i].second < twice->second) {
      twice = &handles[i];
      firstLine = handles[first].second;
    }
  }
  if (twice)
    fail(twice->second, L"the handle " + hexText(twice->first) + L" is used twice (first at line " +
                            std::to_wstring(firstLine) + L")");
  m_handles = handles.size();
  if (!handles.empty()) m_topHandle = handles.back().first;
  std::vector<std::pair<std::uint64_t, std::uint32_t>>().swap(handles);
}

// Version, code page and handles, before any object is made: a pass of its own over the
// groups the scan found, which checked every group's syntax too. A file too big for the
// scan's words is read by the tag reader alone. When the first part of the scan is in and
// holds the whole header, the objects are made while the rest is scanned.
void Reader::prescan() {
  // Records take a few hundred bytes each: their handles are kept by the pass, and the
  // objects' by the database.
  m_pass.handles.reserve(m_bytes.size() / 256);
  m_load.expectObjects(m_bytes.size() / 256);
  // Offsets and lengths must fit the scan's words (files of 4 GiB, values of 2 MiB).
  m_packed = m_bytes.size() < (std::uint64_t(1) << 32);
  if (m_packed) {
    m_scanner.start(m_bytes, m_parts ? m_parts : partsFor(m_bytes.size()), Forms::get().forms,
                    m_scan);
    while (m_scanner.next() && m_scan.complete) {
      lookAhead();
      if (m_mayReadAhead && !m_scanner.finished() && m_pass.pastHeader && m_scan.error.line == 0 &&
          std::all_of(m_pass.handles.begin(), m_pass.handles.end(),
                      [](const auto& h) { return h.first < kSeedAhead; })) {
        m_readingAhead = true;
        m_db.setHandseed(AcDbHandle(kSeedAhead));
        return;
      }
    }
    m_packed = m_scan.complete;
  }
  if (m_packed) {
    endFirstPass();
  } else {
    m_scan = GroupScan();
    m_pass = FirstPass();
    TagReader in(m_bytes);
    ReadTag t;
    while (in.next(t))
      look(t, t.code == 0 || t.code == 2 ? markWord(t.value) : MarkWord::kOther, true);
    if (in.failed()) fail(in.error().line, widenAll(in.error().message));
    endFirstPass();
  }
  m_scanIn = true;
  m_db.setHandseed(AcDbHandle(m_topHandle + 1));
}

void Reader::awaitScan() {
  if (m_scanIn) return;
  m_scanIn = true;
  if (m_passFailure) throw *m_passFailure;
  if (!m_scan.complete) throw ReadAgain{};
  while (m_scanner.next()) {
    if (!m_scan.complete) throw ReadAgain{};
    lookAhead();
  }
  endFirstPass();
  // An object given a handle of the database's own meanwhile took it from the seed set
  // aside: its handle would not be what it is read after the scan.
  if (m_readingAhead && (m_db.handseed() != AcDbHandle(kSeedAhead) || m_pass.lateHeader))
    throw ReadAgain{};
  // The seed goes back to where the file's handles end, as it is set before any object when
  // the file is read after the scan. A reference read meanwhile to a handle beyond them keeps
  // it from there (no seed may lie below a handle in use): the objects still to come would
  // take handles of the seed set aside.
  const bool ahead = m_readingAhead;
  m_readingAhead = false;
  if (m_db.setHandseed(AcDbHandle(m_topHandle + 1)) != Acad::eOk && ahead) throw ReadAgain{};
}

bool Reader::moreScannedAfter(size_t& angle) {
  if (angle == m_scan.angles.size()) {
    m_scan.angles.clear();
    angle = 0;
  }
  return moreScanned();
}

// The walks never throw: what stops the scan's own pass (or the scan) ends the walk, and is
// said when the read next waits for the scan, as it would have been before any object.
bool Reader::moreScanned() {
  if (m_scanIn || m_passFailure || !m_scan.complete) return false;
  if (!m_scanner.next() || !m_scan.complete) return false;
  try {
    lookAhead();
  } catch (const Failure& failure) {
    m_passFailure = failure;
    return false;
  }
  return !m_pass.lateHeader;
}

// A group with its value in the type its code implies; a point takes its y and z.
Group Reader::typed(size_t& i, size_t end) {
  Group out;
  typedInto(i, end, out);
  return out;
}

// What a group's value cannot be: said apart from the read, which stays lean.
void Reader::failValue(const ReadTag& t, ValueFault fault, long long value) {
  const std::wstring code = std::to_wstring(t.code);
  switch (fault) {
    case ValueFault::kPointOrder:
      fail(t.line, L"group " + code + L" without the group " +
                       std::to_wstring(pointCodeOf(t.code)) +
                       L" of its point before it (point codes out of order)");
    case ValueFault::kPointEnd:
      fail(t.line, L"group " + code + L" is not followed by its group " +
                       std::to_wstring(t.code + 10) + L" (point codes out of order)");
    case ValueFault::kNumber:
      fail(t.line + 1, L"'" + widen(trimmed(t.value)) + L"' is not a number (group " + code + L")");
    case ValueFault::kInteger:
      fail(t.line + 1,
           L"'" + widen(trimmed(t.value)) + L"' is not an integer (group " + code + L")");
    case ValueFault::kRange:
      fail(t.line + 1, std::to_wstring(value) + L" is out of range for group " + code);
    case ValueFault::kBinary:
      fail(t.line + 1, L"group " + code + L" holds no binary data in hexadecimal");
    case ValueFault::kHandle:
      fail(t.line + 1, L"the handle '" + widen(trimmed(t.value)) + L"' is not hexadecimal (group " +
                           code + L")");
    case ValueFault::kCode:
      fail(t.line, L"group code " + code + L" does not exist");
  }
  fail(t.line, L"group " + code + L" cannot be read");
}

// Into a group of its own, as made: a record's groups are read in place.
template <class Tags, bool mayBeAlone>
inline void Reader::typedInto(const Tags& tags, const ReadTag& t, size_t& i, size_t end,
                              Group& out) {
  // The group may be one of a record before: every value is set, its texts' room kept.
  out.line = t.line;
  out.flat = false;
  out.radians = 0.0;
  const DxfValueKind kind = dxfValueKind(t.code);
  // A group of the room's that held a value of this kind holds nothing besides it (every
  // group is made so): only its value is set.
  const bool sameKind = dxfValueKind(out.g.code) == kind;
  if (kind == DxfValueKind::kString) {
    // The room's group read the same text lately (a marker, a layer name): kept as it is.
    const size_t n = t.value.size();
    if (out.g.code != t.code || !out.source.data() || out.source.size() != n ||
        out.sourceUtf8 != m_utf8 || std::memcmp(out.source.data(), t.value.data(), n) != 0) {
      out.named = AcDbObjectId();
      out.g.code = t.code;
      out.source = std::string_view();
      textInto(t, out.g.text);
      out.source = t.value;
      out.sourceUtf8 = m_utf8;
    }
  } else {
    if (!sameKind) {
      out.named = AcDbObjectId();
      out.source = std::string_view();
      out.g.text.clear();
    }
    out.g.code = t.code;
  }
  if (!sameKind) {
    out.g.point.set(0, 0, 0);
    out.g.real = 0.0;
    out.g.integer = 0;
    out.g.id = AcDbObjectId();
    out.g.bytes.clear();
  }
  if (mayBeAlone && isCoordinateCode(t.code)) failValue(t, ValueFault::kPointOrder);
  switch (kind) {
    case DxfValueKind::kString:
      break;
    case DxfValueKind::kPoint: {
      double x = 0, y = 0, z = 0;
      if (!realOf(t, x)) failValue(t, ValueFault::kNumber);
      if (i + 1 >= end || tags.code(i + 1) != t.code + 10) failValue(t, ValueFault::kPointEnd);
      if (!tags.real(++i, y)) failValue(tags[i], ValueFault::kNumber);
      if (i + 1 < end && tags.code(i + 1) == t.code + 20) {
        if (!tags.real(++i, z)) failValue(tags[i], ValueFault::kNumber);
      } else {
        out.flat = true;
      }
      out.g.point.set(x, y, z);
      break;
    }
    case DxfValueKind::kDouble:
      if (!realOf(t, out.g.real)) failValue(t, ValueFault::kNumber);
      if (t.code >= 50 && t.code <= 58) {
        if (t.number != kNotRead)
          out.radians = t.radians;
        else
          radiansOf(t.value, out.radians);
      }
      break;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kInt32:
    case DxfValueKind::kInt64:
    case DxfValueKind::kBool: {
      long long v = 0;
      if (!integerOf(t, v)) failValue(t, ValueFault::kInteger);
      const bool fits = kind == DxfValueKind::kInt16   ? v >= -32768 && v <= 32767
                        : kind == DxfValueKind::kInt8  ? v >= -32768 && v <= 32767
                        : kind == DxfValueKind::kInt32 ? v >= -2147483648LL && v <= 4294967295LL
                                                       : true;
      if (!fits) failValue(t, ValueFault::kRange, v);
      // Unsigned 32-bit values (colours, flags) are kept as their signed pattern.
      out.g.integer = kind == DxfValueKind::kInt32 && v > 2147483647LL
                          ? static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(v))
                          : v;
      break;
    }
    case DxfValueKind::kBinary:
      if (!parseHex(t.value, out.g.bytes) || out.g.bytes.size() > 32767)
        failValue(t, ValueFault::kBinary);
      break;
    case DxfValueKind::kObjectId: {
      std::uint64_t h = 0;
      if (!handleOf(t, h)) failValue(t, ValueFault::kHandle);
      out.g.id = idOf(h);
      break;
    }
    case DxfValueKind::kNone:
      failValue(t, ValueFault::kCode);
  }
}

inline void Reader::typedInto(size_t& i, size_t end, Group& out) {
  typedInto(CopiedTags{m_rec.data()}, m_rec[i], i, end, out);
}

namespace {
// The codes parse reads apart from their value: handles, application groups, owners,
// markers, the paper space flag, names of a dimension style, extended data, and what must
// not stand alone.
struct ParsedApart {
  bool is[1072] = {};
  constexpr ParsedApart() {
    for (int code = 0; code < 1072; ++code)
      is[code] = code == 5 || code == 105 || code == 100 || code == 102 || code == 330 ||
                 code == 67 || (code >= 340 && code <= 344) || code >= 1000 ||
                 isCoordinateCode(code);
  }
  bool at(int code) const { return code < 0 || code >= 1072 || is[code]; }
};
constexpr ParsedApart kParsedApart;
}  // namespace

Parsed Reader::parse(const Record& rec, bool dimStyle) {
  Parsed p;
  // The groups of a record of its type read before, when one gave them back: each is made
  // anew in place, its texts' room kept.
  p.groups.swap(roomOf(rec));
  if (rec.scanned)
    parseWith(ScannedTags{rec.scanned, m_bytes.data(), rec.firstIndex,
                          m_scan.angles.data() + rec.firstAngle},
              rec, dimStyle, p);
  else
    parseWith(CopiedTags{m_rec.data()}, rec, dimStyle, p);
  return p;
}

template <class Tags>
void Reader::parseWith(const Tags& tags, const Record& rec, bool dimStyle, Parsed& p) {
  // A group with its value, made as it is read.
  auto typedAt = [&](size_t& i) {
    Group out;
    typedInto(tags, tags[i], i, rec.end, out);
    return out;
  };
  p.groups.reserve(rec.end - rec.begin);
  // The room's groups used so far, and how many it has (counted here, not measured anew).
  size_t used = 0, have = p.groups.size();
  auto next = [&]() -> Group& {
    if (used == have) {
      p.groups.emplace_back();
      ++have;
    }
    return p.groups[used++];
  };
  bool inXData = false;
  for (size_t i = rec.begin; i < rec.end; ++i) {
    auto&& t = tags[i];
    // Most groups are just their value.
    if (!inXData && !kParsedApart.at(t.code)) {
      typedInto<Tags, false>(tags, t, i, rec.end, next());
      continue;
    }
    if (t.code == 1001) inXData = true;
    if (inXData) {
      if (t.code < 1000)
        fail(t.line, L"group " + std::to_wstring(t.code) + L" after the extended data");
      p.xdata.push_back(typedAt(i));
      continue;
    }
    // Other programs name a dimension style's text style and arrow blocks (or leave the
    // group empty) where a handle belongs.
    std::uint64_t h = 0;
    if (dimStyle && t.code >= 340 && t.code <= 344 && !handleOf(t, h)) {
      Group g;
      g.g = DxfGroup::ofText(t.code, text(t));
      while (!g.g.text.empty() && g.g.text.back() == L' ') g.g.text.pop_back();
      while (!g.g.text.empty() && g.g.text.front() == L' ') g.g.text.erase(g.g.text.begin());
      g.line = t.line + 1;
      p.names.push_back(std::move(g));
      continue;
    }
    if (!p.markers && (t.code == (dimStyle ? 105 : 5))) {
      handleOf(t, p.handle);  // checked by the prescan
      p.handleLine = t.line;
      continue;
    }
    if (t.code == 102 && !p.markers) {
      // Application groups: the reactors and the extension dictionary.
      const std::string_view name = trimmed(t.value);
      size_t k = i + 1;
      for (; k < rec.end && tags.code(k) != 102; ++k) {
        Group g = typedAt(k);
        if (g.g.kind() != DxfValueKind::kObjectId || g.g.id.isNull()) continue;
        if (name == "{ACAD_XDICTIONARY" && g.g.code == 360)
          p.extDict = g.g.id;
        else if (name == "{ACAD_REACTORS")
          p.reactors.append(g.g.id);
      }
      if (k >= rec.end) fail(t.line, L"the group 102 '" + widen(name) + L"' is not closed");
      i = k;
      continue;
    }
    if (!p.markers && t.code == 330 && used == 0) {
      typedInto(tags, t, i, rec.end, m_ownerGroup);
      p.owner = m_ownerGroup.g.id;
      continue;
    }
    if (t.code == 100) p.markers = true;
    Group& g = next();
    typedInto(tags, t, i, rec.end, g);
    if (g.g.code == 67 && g.g.integer == 1) p.paper = true;
  }
  p.groups.resize(used);
}

AcDbObjectId Reader::addNew(AcDbObject* object) {
  // The object takes the database's next handle.
  try {
    awaitScan();
  } catch (...) {
    delete object;
    throw;
  }
  AcDbObjectId id;
  m_db.addAcDbObject(id, object);
  object->close();
  return id;
}

// The object takes the record's handle (a new one when it has none).
void Reader::bind(AcDbObject* object, Parsed& parsed, const Record& rec) {
  if (!parsed.handle) {
    try {
      awaitScan();
    } catch (...) {
      delete object;
      throw;
    }
    if (m_version > 1009)
      repair(rec.line, L"the " + rec.type + L" has no handle; it gets a new one");
    m_db.addAcDbObject(object);
    object->close();
    return;
  }
  if (m_load.bind(object, parsed.handle) != Acad::eOk) {
    delete object;
    fail(parsed.handleLine, L"the handle " + hexText(parsed.handle) + L" is used twice");
  }
}

// Owner, extension dictionary and reactors: the reader's part of every object.
void Reader::finishObject(AcDbObject* object, const Parsed& parsed, const Record&) {
  if (!parsed.owner.isNull() && object->ownerId().isNull()) m_load.setOwner(object, parsed.owner);
  if (!parsed.extDict.isNull()) m_load.setExtensionDictionary(object, parsed.extDict);
  for (int i = 0; i < parsed.reactors.length(); ++i)
    if (parsed.reactors[i] != object->ownerId())
      m_load.addPersistentReactor(object, parsed.reactors[i]);
}

void Reader::setXData(AcDbObject* object, const Parsed& parsed, const Record& rec) {
  if (parsed.xdata.empty()) return;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Group& x : parsed.xdata) {
    resbuf* rb = nullptr;
    if (x.g.code == 1001) {
      if (x.g.text.empty()) fail(x.line, L"an extended data group without its application name");
      if (findName(TableType::kAppid, x.g.text).isNull()) {
        if (!sameName(x.g.text.c_str(), L"ACAD"))
          repair(x.line, L"the application '" + shown(x.g.text) +
                             L"' of the extended data was not registered; it is now");
        ensureRecord(TableType::kAppid, x.g.text.c_str(), x.line, false);
      }
    }
    if (x.g.code == 1005) {
      rb = acutNewRb(1005);
      rb->resval.rstring = kvcore::rbDupString(x.g.text.c_str());
    } else {
      rb = groupToResbuf(x.g);
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  Acad::ErrorStatus es;
  {
    FilingHold hold(object->objectId(), true);
    es = object->setXData(head);
  }
  acutRelRb(head);
  if (es != Acad::eOk)
    fail(parsed.xdata.front().line, L"the extended data of the " + rec.type +
                                        L" is not valid (status " +
                                        std::to_wstring(static_cast<int>(es)) + L")");
}

// The class's groups through its dxfInFields. The entity's common groups the host does not
// keep (paper space flag, plot styles ...) are left out, and a record without
// subclass markers (R12) gets the class's own.
bool Reader::fill(AcDbObject* object, const Parsed& parsed, const Record& rec, bool entity) {
  m_fillRefused.clear();
  const bool degrees = entity && rec.kind != RecordKind::kMText;
  // A standard entity of a file with markers takes its groups straight from the record.
  if (entity && parsed.markers)
    if (const FieldTableBase* table = classKinds(object->isA()).byTable) {
      bool filled = false;
      if (fillByTable(static_cast<AcDbEntity*>(object), *table, parsed, rec, degrees, filled))
        return filled;
    }
  MemoryDxfFiler& filer = m_filer;
  filer.clear();
  // The record's own groups are lent to the filer: they outlive its read.
  auto put = [&](const Group& group, bool lent = true) {
    const DxfGroup& g = group.g;
    const Acad::ErrorStatus es =
        degrees && g.code >= 50 && g.code <= 58 && g.kind() == DxfValueKind::kDouble
            ? filer.writeDouble(static_cast<AcDb::DxfCode>(g.code), group.radians)
        : lent ? filer.lendGroup(g)
               : filer.writeGroup(g);
    if (es != Acad::eOk)
      fail(rec.line,
           L"group " + std::to_wstring(g.code) + L" of the " + rec.type + L" cannot be filed");
  };
  if (!parsed.owner.isNull()) filer.writeObjectId(AcDb::kDxfSoftPointerId, parsed.owner);
  auto marker = [](const DxfGroup& g) {
    Group out;
    out.g = g;
    return out;
  };
  auto common = isCommonEntityCode;
  if (entity && !parsed.markers) {
    put(marker(DxfGroup::ofText(100, L"AcDbEntity")), false);
    for (const Group& g : parsed.groups)
      if (common(g.g.code)) put(g);
    if (const FieldTableBase* table = fieldTableFor(object->isA())) {
      GroupList own;
      table->getGroups(object, own, true);
      if (!own.empty() && own.front().code == 100) put(marker(own.front()), false);
    }
    for (const Group& g : parsed.groups)
      if (!common(g.g.code)) put(g);
  } else {
    // An application's groups among the entity's common ones: its own marker is missing.
    const bool application = m_classes.count(rec.type) != 0;
    int stray = 0;
    bool inEntity = false;
    for (const Group& g : parsed.groups) {
      if (g.g.code == 100) {
        inEntity = textIs(g.g.text, L"AcDbEntity");
      } else if (entity && inEntity && !common(g.g.code)) {
        if (application && !stray && !isEntityGroupNotKept(g.g.code)) stray = g.g.code;
        continue;
      }
      put(g);
    }
    if (stray) {
      m_fillRefused = L"the " + rec.type + L" cannot be read: its group " + std::to_wstring(stray) +
                      L" stands among the entity's common groups (a subclass marker is missing)";
      return false;
    }
  }
  filer.rewind();
  Acad::ErrorStatus es;
  {
    FilingHold hold(object->objectId(), true);
    es = object->dxfInFields(&filer);
  }
  // A record newer than its class: kept as it came, as a proxy.
  if (es == Acad::eMakeMeProxy) return false;
  if (es != Acad::eOk || filer.filerStatus() != Acad::eOk) {
    std::wstring why = filer.errorMessage();
    while (!why.empty() && (why.front() == L'\n' || why.front() == L' ')) why.erase(why.begin());
    std::wstring message =
        L"the " + rec.type + L" cannot be read" + (why.empty() ? L"" : L": " + why);
    // An application's record its class refuses costs that record only: it is kept as it came
    // and written back unchanged, never read as an object of default values.
    if (m_classes.count(rec.type) == 0) fail(rec.line, message);
    while (!message.empty() && (message.back() == L'.' || message.back() == L' '))
      message.pop_back();
    m_fillRefused = std::move(message);
    return false;
  }
  return true;
}

// What fill does through the filer for an entity that reads its groups by its table alone,
// with the groups handed over as they are: false (nothing done) when one of them is a value
// the filer would not give back as it stands, which then goes through the filer.
bool Reader::fillByTable(AcDbEntity* entity, const FieldTableBase& table, const Parsed& parsed,
                         const Record& rec, bool degrees, bool& filled) {
  std::vector<const DxfGroup*>& refs = m_byTableGroups;
  // Angles in radians, as fill files them: in room made ahead, which never moves.
  std::vector<DxfGroup>& angles = m_byTableAngles;
  angles.clear();
  angles.reserve(parsed.groups.size());
  // At most one for each group: written in place.
  if (refs.size() < parsed.groups.size()) refs.resize(parsed.groups.size());
  const DxfGroup** out = refs.data();
  size_t count = 0;
  bool inEntity = false;
  for (const Group& group : parsed.groups) {
    const DxfGroup& g = group.g;
    if (g.code == 100)
      inEntity = textIs(g.text, L"AcDbEntity");
    else if (inEntity && !isCommonEntityCode(g.code))
      continue;
    const DxfValueKind kind = dxfValueKind(g.code);
    if (!filedAsItIs(g, kind)) return false;
    if (degrees && g.code >= 50 && g.code <= 58 && kind == DxfValueKind::kDouble) {
      DxfGroup& angle = angles.emplace_back();
      angle.code = g.code;
      angle.real = group.radians;
      out[count++] = &angle;
    } else {
      out[count++] = &g;
    }
  }
  std::wstring why;
  Acad::ErrorStatus es;
  {
    FilingHold hold(entity->objectId(), true);
    es = dxfInByTable(entity, table, out, count, why,
                      parsed.layerGroups == 1 ? parsed.layer : AcDbObjectId());
  }
  if (es == Acad::eMakeMeProxy) {
    filled = false;
    return true;
  }
  if (es != Acad::eOk)
    fail(rec.line, L"the " + rec.type + L" cannot be read" + (why.empty() ? L"" : L": " + why));
  filled = true;
  return true;
}

// Puts a proxy of the record in the place of an object bound to its handle.
AcDbObject* Reader::becomeProxy(AcDbObject* object, const Parsed& parsed, const Record& rec,
                                bool entity) {
  AcDbObject* made = proxy(rec, parsed, entity);
  m_load.replace(object, made);
  if (m_fillRefused.empty())
    repair(rec.line, L"the " + rec.type + L" is newer than its class here; it is kept as a proxy");
  else
    repair(rec.line, m_fillRefused + L"; it is kept as it came, as a proxy");
  m_fillRefused.clear();
  return made;
}

AcDbObject* Reader::proxy(const Record& rec, const Parsed& parsed, bool entity,
                          const std::string& sequence) {
  auto it = m_classes.find(rec.type);
  const std::wstring className = it != m_classes.end() ? it->second.first : rec.type;
  return newDxfProxy(className, rec.type, entity, groupText(parsed.groups), sequence);
}

// Groups as DXF text, each as it came.
std::string Reader::groupText(const std::vector<Group>& groups) {
  TagWriter w;
  for (const Group& g : groups) {
    switch (g.g.kind()) {
      case DxfValueKind::kString:
        w.text(g.g.code, g.g.text);
        break;
      case DxfValueKind::kPoint:
        if (g.flat)
          w.point2d(g.g.code, g.g.point.x, g.g.point.y);
        else
          w.point(g.g.code, g.g.point.x, g.g.point.y, g.g.point.z);
        break;
      case DxfValueKind::kDouble:
        w.real(g.g.code, g.g.real);
        break;
      case DxfValueKind::kBinary: {
        static const char kHex[] = "0123456789ABCDEF";
        std::string hex;
        for (char c : g.g.bytes) {
          hex += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
          hex += kHex[static_cast<unsigned char>(c) & 0xF];
        }
        w.put(g.g.code, hex);
        break;
      }
      case DxfValueKind::kObjectId:
        w.handle(g.g.code, g.g.id.isNull() ? 0 : static_cast<Adesk::UInt64>(g.g.id.handle()));
        break;
      default:
        w.integer(g.g.code, g.g.integer);
        break;
    }
  }
  return w.out();
}

void Reader::endOfSection(const std::wstring& name) {
  if (!more())
    fail(m_lastLine ? m_lastLine + 1 : 1,
         L"the file ends inside the section " + name + L" (ENDSEC missing)");
}

void Reader::skipSection(const std::wstring& name) {
  while (more() && !atZero("ENDSEC")) {
    if (atZero("SECTION") || atZero("EOF"))
      fail(cur().line, L"the section " + name + L" is not closed (ENDSEC missing)");
    advance();
  }
  endOfSection(name);
}

void Reader::checkOpen(const ACHAR* name) {
  if (atZero("SECTION") || atZero("EOF"))
    fail(cur().line, std::wstring(L"the section ") + name + L" is not closed (ENDSEC missing)");
}

// What every drawing has, the dictionaries' entries, the header, the handle seed.
void Reader::finish() {
  resolveLayerLinetypes();
  const AcDbObjectId cont = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
  ensureRecord(TableType::kLtype, L"ByBlock", 0, false);
  ensureRecord(TableType::kLtype, L"ByLayer", 0, false);
  ensureRecord(TableType::kLayer, L"0", 0, false);
  ensureRecord(TableType::kStyle, L"Standard", 0, false);
  ensureRecord(TableType::kDimstyle, L"Standard", 0, false);
  ensureRecord(TableType::kAppid, L"ACAD", 0, false);
  ensureRecord(TableType::kVport, L"*Active", 0, false);
  ensureTable(TableType::kView);
  ensureTable(TableType::kUcs);
  ensureRecord(TableType::kBlockRecord, ACDB_MODEL_SPACE, 0, false);
  ensureRecord(TableType::kBlockRecord, ACDB_PAPER_SPACE, 0, false);
  (void)cont;
  if (m_load.slot(DatabaseLoader::Slot::kNamedObjects).isNull() ||
      !AcDbDictionary::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kNamedObjects))))
    m_load.setSlot(DatabaseLoader::Slot::kNamedObjects, addNew(new AcDbDictionary));
  for (const Entry& e : m_entries) {
    AcDbObject* value = residentObject(e.value);
    auto* dict = AcDbDictionary::cast(residentObject(e.dict));
    if (!value || !dict) {
      repair(e.line,
             L"the dictionary entry '" + shown(e.name) + L"' names no object; it is left out");
      continue;
    }
    AcDbObjectId id;
    Acad::ErrorStatus es;
    {
      FilingHold hold(e.dict, true);
      es = dict->setAt(e.name.c_str(), value, id);
    }
    if (es != Acad::eOk)
      repair(e.line, L"the dictionary entry '" + shown(e.name) + L"' is not valid; it is left out");
    if (e.dict == m_load.slot(DatabaseLoader::Slot::kNamedObjects) &&
        sameName(e.name.c_str(), L"ACAD_LAYOUT") && AcDbDictionary::cast(value))
      m_load.setSlot(DatabaseLoader::Slot::kLayouts, e.value);
  }
  if (m_load.slot(DatabaseLoader::Slot::kLayouts).isNull()) {
    auto* layouts = new AcDbDictionary;
    auto* nod =
        AcDbDictionary::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kNamedObjects)));
    AcDbObjectId id;
    {
      FilingHold hold(m_load.slot(DatabaseLoader::Slot::kNamedObjects), true);
      nod->setAt(L"ACAD_LAYOUT", layouts, id);
    }
    layouts->close();
    m_load.setSlot(DatabaseLoader::Slot::kLayouts, id);
  }
  // Header variables, now that the records they name exist.
  applyHeader();
  // What the header did not name: the standard records.
  if (m_db.clayer().isNull()) m_db.setClayer(findRecord(m_db.layerTableId(), L"0"));
  if (m_db.celtype().isNull()) m_db.setCeltype(findRecord(m_db.linetypeTableId(), L"ByLayer"));
  if (m_db.textstyle().isNull())
    m_db.setTextstyle(findRecord(m_db.textStyleTableId(), L"Standard"));
  if (m_db.dimstyle().isNull()) m_db.setDimstyle(findRecord(m_db.dimStyleTableId(), L"Standard"));
  resolveDimStyleNames();
  reportUndefinedBlocks();
  dropRedrawnDimensionBlocks();
  drawBlocklessDimensions();
  if (!m_unknownVars.empty()) {
    std::wstring names;
    for (size_t i = 0; i < m_unknownVars.size() && i < 3; ++i)
      names += (i ? L", " : L"") + shown(m_unknownVars[i]);
    if (m_unknownVars.size() > 3) names += L" ...";
    repair(0, std::to_wstring(m_unknownVars.size()) + L" header variable" +
                  (m_unknownVars.size() == 1 ? L"" : L"s") + L" the host does not keep (" + names +
                  L") left out");
  }
  checkBlockCycles();
  // Space blocks without a layout (older files, minimal ones) get theirs, as every drawing
  // has them.
  ensureLayouts(&m_db);
  // Handles named but never defined stay ids of erased objects.
  m_load.closeUnreadHandles();
  AcDbHandle seed(m_fileSeed);
  if (m_db.handseed() < seed) m_db.setHandseed(seed);
}

void Reader::run() {
  if (m_bytes.size() >= 18 && m_bytes.substr(0, 18) == "AutoCAD Binary DXF")
    fail(1, L"binary DXF is not read, only ASCII");
  prescan();
  m_utf8 = m_version >= 1021;
  if (m_pendingCodePage.first && !m_utf8)
    repair(m_pendingCodePage.first,
           L"code page " + m_pendingCodePage.second + L" is read as ANSI_1252");
  m_rec.reserve(64);
  // A read ahead of the scan fails as the read after it would: unless the scan's own pass
  // fails first, as it would have before anything was read.
  try {
    sections();
  } catch (const Failure&) {
    if (!m_scanIn) awaitScan();
    throw;
  } catch (const std::bad_alloc&) {
    if (!m_scanIn) awaitScan();
    throw;
  }
  awaitScan();
  finish();
}

void Reader::sections() {
  if (!m_packed) m_in = TagReader(m_bytes);
  m_piece = m_slot = m_next = m_angle = 0;
  advance();
  bool sawEof = false;
  while (more()) {
    if (atZero("EOF")) {
      sawEof = true;
      break;
    }
    const ReadTag t = cur();
    if (!atZero("SECTION")) {
      if (t.code == 0) fail(t.line, L"'" + widen(trimmed(t.value)) + L"' outside a section");
      fail(t.line, L"group " + std::to_wstring(t.code) + L" outside a section");
    }
    advance();
    if (!more() || cur().code != 2) fail(t.line, L"a SECTION without its name (group 2)");
    const std::wstring name = upper(text(cur()));
    advance();
    bool ended = false;  // the section's end was read with it
    if (name == L"HEADER")
      ended = header();
    else if (name == L"CLASSES")
      classes();
    else if (name == L"TABLES")
      tables();
    else if (name == L"BLOCKS")
      blocks();
    else if (name == L"ENTITIES")
      entities();
    else if (name == L"OBJECTS")
      objects();
    else {
      repair(t.line, L"the section " + shown(name) + L" is not one the host reads; it is left out");
      skipSection(name);
    }
    if (ended) continue;
    endOfSection(name);
    if (!atZero("ENDSEC")) {
      const Tag& bad = cur();
      fail(bad.line, L"the section " + name + L" is not closed (ENDSEC missing before '" +
                         widen(trimmed(bad.value)) + L"')");
    }
    advance();
  }
  if (!sawEof) repair(m_lastLine + 1, L"the file ends without EOF");
}

Acad::ErrorStatus readDxf(AcDbDatabase* db, std::string_view bytes, DxfReadReport* report) {
  return readDxfInParts(db, bytes, report, 0);
}

Acad::ErrorStatus readDxfInParts(AcDbDatabase* db, std::string_view bytes, DxfReadReport* report,
                                 unsigned parts) {
  DxfReadReport local;
  DxfReadReport& out = report ? *report : local;
  out = DxfReadReport();
  if (!db) return Acad::eNullObjectPointer;
  if (hasOpenObjects(db)) {
    out.error = L"the drawing has objects open";
    return Acad::eWasOpenForWrite;
  }
  kvdb::QuietReads quiet;
  std::unique_ptr<Reader> reader;
  try {
    try {
      reader = std::make_unique<Reader>(bytes, out, true, parts);
      reader->run();
    } catch (const ReadAgain&) {
      reader.reset();
      out = DxfReadReport();
      reader = std::make_unique<Reader>(bytes, out, false, parts);
      reader->run();
    }
  } catch (const Failure& failure) {
    out.error = failure.line ? L"line " + std::to_wstring(failure.line) + L": " + failure.message
                             : failure.message;
    out.errorLine = static_cast<int>(failure.line);
    out.repairs.clear();
    return Acad::eInvalidDxfCode;
  } catch (const std::bad_alloc&) {
    out.error = L"not enough memory to read the drawing";
    out.repairs.clear();
    return Acad::eOutOfMemory;
  }
  // Everything was read: the reader's store becomes the database's.
  swapContents(db, &reader->database());
  return Acad::eOk;
}

Acad::ErrorStatus readDxfFile(AcDbDatabase* db, const ACHAR* fileName, DxfReadReport* report) {
  DxfReadReport local;
  DxfReadReport& out = report ? *report : local;
  out = DxfReadReport();
  if (!db) return Acad::eNullObjectPointer;
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  const auto bytes = kvwin::readFileBytes(kvwin::hostPath(fileName));
  if (!bytes) {
    out.error = std::wstring(L"cannot open the file ") + fileName;
    return Acad::eFileNotFound;
  }
  return readDxf(db, *bytes, &out);
}

}  // namespace kvdxf
